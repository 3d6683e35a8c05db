// libFuzzer entry: every input goes to the SWF reader and to the stored-state decoder. Each may
// refuse the input with its FormatError; anything else (a crash, a sanitizer report, another
// exception) is a finding.
//
// A stored state that decodes must encode back to the very same bytes, since the decoder accepts
// only what the encoder writes; its movie then goes to the SWF reader, as the player hands it on. With PELKIN_FUZZ_SWF_ROUND_TRIP=1 in the environment, a movie
// that reads is also written and read again, and must come back the same.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/error.h"
#include "formats/player_state.h"
#include "formats/swf/read.h"
#include "formats/swf/write.h"

namespace {

bool swf_round_trip_wanted() {
  static const bool wanted = [] {
    const char* v = std::getenv("PELKIN_FUZZ_SWF_ROUND_TRIP");
    return v != nullptr && v[0] == '1';
  }();
  return wanted;
}

void fuzz_swf(std::span<const std::uint8_t> data) {
  pelkin::swf::Movie movie;
  try {
    movie = pelkin::swf::read(data);
  } catch (const pelkin::formats::FormatError&) {
    return;
  }
  if (!swf_round_trip_wanted()) return;
  const std::vector<std::uint8_t> again = pelkin::swf::write(movie);
  pelkin::swf::Movie back = pelkin::swf::read(again);
  back.header.file_length = movie.header.file_length;  // the writer computes its own
  if (!(back == movie)) {
    std::fprintf(stderr, "a movie read from the input does not survive writing and reading again\n");
    std::abort();
  }
}

void fuzz_player_state(std::span<const std::uint8_t> data) {
  pelkin::formats::PlayerState state;
  try {
    state = pelkin::formats::decode_player_state(data);
  } catch (const pelkin::formats::FormatError&) {
    return;
  }
  const std::vector<std::uint8_t> again = pelkin::formats::encode_player_state(state);
  if (!std::equal(again.begin(), again.end(), data.begin(), data.end())) {
    std::fprintf(stderr, "a stored state that decodes does not encode back to the same bytes\n");
    std::abort();
  }
  fuzz_swf(state.movie);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  fuzz_swf(input);
  fuzz_player_state(input);
  return 0;
}
