#pragma once
// Encoding 16-bit PCM as MP3 with LAME, and counting the frames of an MP3 stream.

#include <cstdint>
#include <span>

#include "media/make/art.h"

namespace pelkin::make {

struct Mp3Settings {
  int rate = 44100;  // the input is not resampled: the frames carry this rate
  int channels = 2;  // 1: mono frames; 2: joint stereo frames from interleaved input
  int kbps = 128;    // constant bit rate
  int quality = 5;   // LAME's algorithm quality, 0 (best, slowest) to 9
};

// Encodes `pcm` (interleaved when stereo) as CBR MP3 frames back to back, without the Info frame
// LAME would put in front and without an ID3 tag, flushing the end so that the last input sample
// is encoded. LAME delays the input by 576 samples and pads the end with at least 576 more, so
// L input samples make ceil((L + 1152) / S) frames of S samples (1152 at 32 kHz and above, 576
// below). The result's frame_count is counted from the frames' headers and its sample_count is
// frame_count * S. Throws std::runtime_error when LAME refuses the settings or fails.
Mp3 encode_mp3(std::span<const std::int16_t> pcm, const Mp3Settings& settings);

// The number of MPEG audio frames in `bytes`, walking from header to header. Throws
// std::runtime_error naming the offset when the bytes are not whole frames back to back.
int count_mp3_frames(std::span<const std::uint8_t> bytes);

}  // namespace pelkin::make
