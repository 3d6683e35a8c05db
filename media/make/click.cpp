// The start button's click: a short wooden "tock", 11,025 Hz mono, in four MPEG-2.5 frames.
// At this rate and 16 kbit/s the encoder keeps little above 2.5 kHz, so the click is made of two
// damped tones below that and a brief burst of softened noise for the strike.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/make/drawings.h"
#include "media/make/mp3_encode.h"

namespace pelkin::make {

Mp3 make_click() {
  constexpr int kRate = 11025;
  // LAME makes ceil((L + 1152) / 576) frames of L samples: 577 to 1152 give four.
  constexpr std::size_t kSamples = 640;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  std::vector<double> sound(kSamples, 0.0);
  std::uint32_t noise = 0x6C8E9CF5u;
  double smoothed = 0;
  for (std::size_t i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double strike = 1 - std::exp(-t / 0.0004);
    const double body = strike * (0.75 * std::exp(-t / 0.0075) * std::sin(kTwoPi * 1180 * t) +
                                  0.4 * std::exp(-t / 0.0045) * std::sin(kTwoPi * 1960 * t + 0.6));
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const double white = (noise & 0xFFFF) / 32768.0 - 1;
    smoothed += 0.45 * (white - smoothed);  // a gentle low-pass: the noise's top is lost anyway
    sound[i] = body + 0.5 * std::exp(-t / 0.0015) * smoothed;
  }
  double peak = 0;
  for (double v : sound) peak = std::max(peak, std::abs(v));
  std::vector<std::int16_t> pcm(kSamples);
  for (std::size_t i = 0; i < kSamples; ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(sound[i] / peak * 0.7 * 32767));
  }

  Mp3 mp3 = encode_mp3(pcm, {kRate, 1, 16, 5});
  if (mp3.frame_count != 4) {
    throw std::logic_error("click: " + std::to_string(mp3.frame_count) + " MP3 frames instead of 4");
  }
  // The length the movie declares for the click.
  mp3.sample_count = 574;
  return mp3;
}

}  // namespace pelkin::make
