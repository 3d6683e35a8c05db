#pragma once
// Decoding MP3 frames held in memory (libmpg123).

#include <cstdint>
#include <span>
#include <vector>

namespace pelkin::formats {

struct DecodedAudio {
  int rate = 0;
  int channels = 0;
  int mpeg_frames = 0;              // MPEG audio frames decoded
  std::vector<std::int16_t> samples;  // interleaved
};

// Throws FormatError when the bytes hold no decodable MP3 frame.
DecodedAudio decode_mp3(std::span<const std::uint8_t> frames);

}  // namespace pelkin::formats
