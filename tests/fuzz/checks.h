#pragma once
// The rules every fuzz target checks. When an input breaks one, the target says which rule and
// aborts, so that libFuzzer keeps the input as a crash.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "formats/error.h"
#include "runtime/audio.h"

namespace pelkin::fuzz {

inline void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "finding: %s\n", rule);
  std::abort();
}

// A sound suits the mixer: one or two channels and a rate. Its samples are read to the end as the
// mixer reads them, a frame's worth at a time, so that the sanitizers see every one; a stream may
// stop with a FormatError (the mixer then drops the voice), and gives no more than it is asked.
inline void check_sound(const runtime::Sound& sound) {
  require(sound.channels == 1 || sound.channels == 2, "a sound has neither one nor two channels");
  require(sound.rate > 0, "a sound has no sample rate");
  require(static_cast<bool>(sound.open), "a sound cannot be opened");
  std::array<std::int16_t, 2 * 1152> buffer;
  const std::size_t fits = buffer.size() / static_cast<std::size_t>(sound.channels);
  long sum = 0;
  try {
    const std::unique_ptr<runtime::SoundStream> stream = sound.open();
    for (;;) {
      const std::size_t got = stream->read(buffer);
      require(got <= fits, "a sound stream gives more frames than it is asked for");
      for (std::size_t i = 0; i < got * static_cast<std::size_t>(sound.channels); ++i) sum += buffer[i];
      if (got < fits) break;
    }
  } catch (const formats::FormatError&) {
    // Data that stops decoding: the mixer drops the voice.
  }
  static volatile long heard = 0;
  heard = heard + sum;
}

}  // namespace pelkin::fuzz
