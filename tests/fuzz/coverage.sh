#!/usr/bin/env bash
# Line coverage of the fuzz targets over a corpus: builds the targets with clang's source-based
# coverage in build/fuzzcov, runs every input of <corpus>/<target> and of the seeds through them
# once, and reports the lines reached in each file of formats/ and player/.
#   tests/fuzz/coverage.sh build/fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=$(realpath "${1:?usage: tests/fuzz/coverage.sh <corpus folder holding one folder a target>}")
build=build/fuzzcov
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_FUZZ=ON \
  -DPELKIN_TESTS=OFF "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate" >/dev/null
LLVM_PROFILE_FILE=/dev/null cmake --build "$build" --target pelkin_fuzz >/dev/null
rm -rf "$build/profiles" && mkdir -p "$build/profiles"
objects=()
for target in movie bmp ico jpeg mp3; do
  exe="$build/tests/fuzz/pelkin_fuzz_$target"
  mkdir -p "$corpus/$target"
  LLVM_PROFILE_FILE="$build/profiles/$target.profraw" "$exe" -runs=0 \
    "$corpus/$target" "$build/tests/fuzz/seeds/$target" >/dev/null 2>&1
  objects+=(-object "$exe")
done
llvm-profdata-14 merge -sparse "$build"/profiles/*.profraw -o "$build/profiles/all.profdata"
llvm-cov-14 report -instr-profile "$build/profiles/all.profdata" "${objects[@]:1}" \
  -ignore-filename-regex='(/usr/|tests/|media/|runtime/)' -show-region-summary=false \
  -show-branch-summary=false -show-instantiation-summary=false
