#pragma once
// Decoding MP3 frames held in memory (libmpg123): whole at once, or a stream that decodes frame
// by frame as its samples are read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pelkin::formats {

// Decodes MP3 frames read from memory into interleaved signed 16-bit samples at the stream's own
// rate and channel count. The bytes are read where they lie: they must outlive the stream.
class Mp3Stream {
 public:
  // Decodes the first frame at once. Throws FormatError when the bytes hold no decodable frame.
  explicit Mp3Stream(std::span<const std::uint8_t> bytes);
  Mp3Stream(Mp3Stream&&) noexcept;
  Mp3Stream& operator=(Mp3Stream&&) noexcept;
  ~Mp3Stream();

  int rate() const;
  int channels() const;
  int mpeg_frames() const;  // MPEG audio frames decoded so far

  // Copies the next samples into `out` (whole frames of `channels()` samples); returns the sample
  // frames copied, fewer than fit only at the end. Throws FormatError when a frame cannot be
  // decoded, naming the frame and its byte offset.
  std::size_t read(std::span<std::int16_t> out);

 private:
  struct Decoder;
  std::unique_ptr<Decoder> m;
};

struct DecodedAudio {
  int rate = 0;
  int channels = 0;
  int mpeg_frames = 0;                // MPEG audio frames decoded
  std::vector<std::int16_t> samples;  // interleaved
};

// The number of sample frames the bytes decode to, from a scan of their frame headers (nothing is
// decoded). Throws FormatError when the bytes cannot be scanned.
std::size_t mp3_length(std::span<const std::uint8_t> frames);

// The whole stream at once. Throws FormatError when the bytes hold no decodable MP3 frame.
DecodedAudio decode_mp3(std::span<const std::uint8_t> frames);

}  // namespace pelkin::formats
