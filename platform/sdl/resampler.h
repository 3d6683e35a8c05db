#pragma once
// Converting a sound's samples to 16-bit stereo at the output rate, piece by piece: mono is heard
// in both channels; another rate is resampled by libsamplerate (band-limited sinc interpolation,
// exact across pieces and to the last sample); the output rate itself passes through unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

namespace pelkin::platform {

class Resampler {
 public:
  // Throws std::runtime_error when libsamplerate refuses the conversion.
  Resampler(int rate, int channels, int output_rate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  struct Step {
    std::size_t used = 0;     // frames of `in` taken
    std::size_t written = 0;  // stereo frames written to `out`
  };
  // Converts what it can of `in` (interleaved at the sound's rate and channels) into `out`
  // (stereo). Once `last` says `in` ends the sound, every later call must say so too; the sound
  // has come out whole when such a call with nothing left to take writes nothing.
  Step convert(std::span<const std::int16_t> in, bool last, std::span<std::int16_t> out);

 private:
  int m_channels;
  double m_ratio;
  SRC_STATE* m_state = nullptr;  // none when the rates agree
  std::vector<float> m_in, m_out;
};

}  // namespace pelkin::platform
