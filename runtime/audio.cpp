/*
 * Plays sounds held in memory as interleaved 16-bit samples. `sampled_sound` trims the samples to
 * whole frames and shares them in one vector. Its `open` returns a SampleStream that reads from
 * the start with its own position, so several playings share the samples without sharing a
 * position.
 */
#include "runtime/audio.h"

#include <algorithm>
#include <cstring>

namespace pelkin::runtime {
namespace {

class SampleStream final : public SoundStream {
 public:
  SampleStream(std::shared_ptr<const std::vector<std::int16_t>> samples, int channels)
      : m_samples(std::move(samples)), m_channels(static_cast<std::size_t>(channels)) {}

  std::size_t read(std::span<std::int16_t> out) override {
    // `n` counts int16 values and covers whole frames only: the output is cut to a multiple of the
    // channel count. The remaining samples are already whole frames after `sampled_sound`'s trim.
    // In stereo, an output of 7 values takes 6 and returns 3 frames.
    const std::size_t n = std::min(out.size() - out.size() % m_channels, m_samples->size() - m_at);
    if (n) std::memcpy(out.data(), m_samples->data() + m_at, n * sizeof(std::int16_t));
    m_at += n;
    return n / m_channels;
  }

 private:
  std::shared_ptr<const std::vector<std::int16_t>> m_samples;
  std::size_t m_channels;
  std::size_t m_at = 0;
};

}  // namespace

std::shared_ptr<const Sound> sampled_sound(std::string name, int rate, int channels,
                                           std::vector<std::int16_t> samples) {
  // A trailing partial frame is dropped, so 5 stereo samples become 4.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  auto shared = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
  auto sound = std::make_shared<Sound>();
  sound->name = std::move(name);
  sound->rate = rate;
  sound->channels = channels;
  sound->frames = shared->size() / static_cast<std::size_t>(channels);
  sound->open = [shared, channels] { return std::make_unique<SampleStream>(shared, channels); };
  return sound;
}

}  // namespace pelkin::runtime
