#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "platform/sdl/frame_ring.h"
#include "platform/sdl/resampler.h"

namespace pelkin::platform {
namespace {

constexpr int kFree = 0;                   // the feeder's to take
constexpr int kPlaying = 1;                // the device reads its ring
constexpr std::size_t kReadFrames = 1152;  // frames read from a sound at a time
constexpr std::size_t kMixFrames = 1024;   // frames added up at a time

}  // namespace

struct SoundMixer::Voice {
  // Shared by the feeder and the device.
  std::atomic<int> state{kFree};
  std::atomic<bool> finished{false};  // every frame of the sound is in the ring
  FrameRing ring;

  // The feeder's.
  bool taken = false;     // published to the device, or about to be
  bool starting = false;  // taken in this feed, published at its end
  std::shared_ptr<const runtime::Sound> sound;
  std::unique_ptr<runtime::SoundStream> stream;
  std::unique_ptr<Resampler> resampler;
  std::vector<std::int16_t> read;  // samples read from the stream; from `converted` on still to convert
  std::size_t converted = 0;
  bool read_all = false;  // the stream is read to its end
};

SoundMixer::SoundMixer(int output_rate)
    : m_rate(output_rate),
      m_ring_frames(static_cast<std::size_t>(output_rate) * 3 / 8),  // 375 ms
      m_sums(kMixFrames * 2) {
  for (int i = 0; i < kVoices; ++i) m_voices.push_back(std::make_unique<Voice>());
}

SoundMixer::~SoundMixer() = default;

void SoundMixer::start(std::shared_ptr<const runtime::Sound> sound) {
  if (!sound || sound->frames == 0) return;
  m_unfinished.fetch_add(1, std::memory_order_release);
  std::lock_guard lock(m_started_mutex);
  m_started.push_back(std::move(sound));
}

bool SoundMixer::feed() {
  {
    std::lock_guard lock(m_started_mutex);
    for (auto& sound : m_started) m_waiting.push_back(std::move(sound));
    m_started.clear();
  }
  // A voice the device has played to its end is free again.
  for (auto& voice : m_voices) {
    if (voice->taken && voice->state.load(std::memory_order_acquire) == kFree) voice->taken = false;
  }
  // Sounds take free voices in the order they were started.
  for (auto& voice : m_voices) {
    if (m_waiting.empty()) break;
    if (voice->taken) continue;
    std::shared_ptr<const runtime::Sound> sound = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (prepare(*voice, std::move(sound))) {
      voice->taken = voice->starting = true;
    } else {
      m_unfinished.fetch_sub(1, std::memory_order_release);
    }
  }
  for (auto& voice : m_voices) {
    if (voice->taken && voice->stream) top_up(*voice);
  }
  // Sounds started together are heard from the same frame on.
  for (auto& voice : m_voices) {
    if (!voice->starting) continue;
    voice->starting = false;
    voice->state.store(kPlaying, std::memory_order_release);
  }
  return playing();
}

bool SoundMixer::prepare(Voice& voice, std::shared_ptr<const runtime::Sound> sound) {
  try {
    voice.resampler = std::make_unique<Resampler>(sound->rate, sound->channels, m_rate);
    voice.stream = sound->open();
  } catch (const std::exception& e) {
    std::cerr << "pelkin: sound " << sound->name << " cannot be played: " << e.what() << "\n";
    voice.resampler.reset();
    return false;
  }
  voice.sound = std::move(sound);
  voice.read.resize(kReadFrames * static_cast<std::size_t>(voice.sound->channels));
  voice.converted = voice.read.size();
  voice.read_all = false;
  voice.ring.reset(m_ring_frames);
  voice.finished.store(false, std::memory_order_relaxed);
  return true;
}

void SoundMixer::top_up(Voice& voice) {
  for (;;) {
    const std::span<std::int16_t> room = voice.ring.writable();
    if (room.empty()) return;
    if (voice.converted == voice.read.size() && !voice.read_all) {
      std::size_t frames = 0;
      try {
        frames = voice.stream->read(voice.read);
      } catch (const std::exception& e) {
        std::cerr << "pelkin: sound " << voice.sound->name << " stops: " << e.what() << "\n";
      }
      voice.read.resize(frames * static_cast<std::size_t>(voice.sound->channels));
      voice.converted = 0;
      voice.read_all = frames < kReadFrames;
    }
    Resampler::Step step;
    try {
      step = voice.resampler->convert(std::span(voice.read).subspan(voice.converted), voice.read_all, room);
    } catch (const std::exception& e) {
      std::cerr << "pelkin: sound " << voice.sound->name << " stops: " << e.what() << "\n";
      return finish(voice);
    }
    voice.converted += step.used * static_cast<std::size_t>(voice.sound->channels);
    voice.ring.commit(step.written);
    if (voice.read_all && voice.converted == voice.read.size() && step.written == 0) return finish(voice);
  }
}

void SoundMixer::finish(Voice& voice) {
  voice.finished.store(true, std::memory_order_release);
  voice.stream.reset();
  voice.resampler.reset();
  voice.sound.reset();
}

bool SoundMixer::mix(std::span<std::int16_t> out) {
  bool feed_due = false;
  for (std::size_t at = 0; at < out.size(); at += m_sums.size()) {
    const std::span<std::int32_t> sums = std::span(m_sums).first(std::min(m_sums.size(), out.size() - at));
    std::fill(sums.begin(), sums.end(), 0);
    for (auto& voice : m_voices) {
      if (voice->state.load(std::memory_order_acquire) != kPlaying) continue;
      // Read before the ring: once finished, the ring holds all there is.
      const bool finished = voice->finished.load(std::memory_order_acquire);
      voice->ring.add_to(sums);
      if (finished && voice->ring.available() == 0) {
        voice->state.store(kFree, std::memory_order_release);
        m_unfinished.fetch_sub(1, std::memory_order_release);
        feed_due = true;  // a sound waiting for a voice may take this one
      } else if (!finished && voice->ring.available() < voice->ring.capacity() / 2) {
        feed_due = true;
      }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
      out[at + i] = static_cast<std::int16_t>(std::clamp(sums[i], -32768, 32767));
    }
  }
  return feed_due;
}

}  // namespace pelkin::platform
