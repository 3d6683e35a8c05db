#!/usr/bin/env bash
# Runs the planted-leak program and checks what the leak check at exit says about it.
#   expect_leak.sh PROGRAM none     nothing is reported and the program ends with status 0
#   expect_leak.sh PROGRAM surface  the run fails; the surface made through cairo in
#                                   forget_a_surface is reported, and every block lost directly
#                                   was made there
#   expect_leak.sh PROGRAM layout   the run fails; the layout made by pango_layout_new in
#                                   forget_a_layout is reported, and every block lost directly was
#                                   made there or is a fontconfig pattern that the layout's fonts
#                                   hold (a pattern keeps its elements at an offset from itself,
#                                   so the leak checker cannot follow it)
set -uo pipefail
program=$1
kind=$2
report=$("$program" "$kind" 2>&1)
status=$?
fail() { echo "leak check $kind: FAIL: $*"; echo "$report"; exit 1; }

if [ "$kind" = none ]; then
  [ "$status" -eq 0 ] || fail "status $status where nothing was lost"
  grep -q "LeakSanitizer" <<<"$report" && fail "a leak was reported where nothing was lost"
  echo "leak check none: nothing reported"
  exit 0
fi

case "$kind" in
  surface) maker=forget_a_surface; made_by="libcairo\.so"; held="^$" ;;
  layout) maker=forget_a_layout; made_by=" in pango_layout_new "; held="#1 [^|]*libfontconfig\.so" ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
[ "$status" -ne 0 ] || fail "the program ended with status 0 although it lost a $kind"
grep -q "ERROR: LeakSanitizer: detected memory leaks" <<<"$report" || fail "no leak report"

# Each lost block on one line: its heading and its stack.
blocks=$(awk '/^(Direct|Indirect) leak of/ {b = $0; next}
              b && /^ *#/ {b = b " | " $0; next}
              b {print b; b = ""}
              END {if (b) print b}' <<<"$report")
grep "$made_by" <<<"$blocks" | grep -q " in $maker " ||
  fail "no lost block made by $made_by in $maker"
others=$(grep "^Direct" <<<"$blocks" | grep -v " in $maker " | grep -v "$held")
[ -z "$others" ] || fail "blocks lost that $maker did not make: $others"
echo "leak check $kind: the $kind made in $maker is reported, $(grep -c "^Direct" <<<"$blocks") block(s) lost directly"
