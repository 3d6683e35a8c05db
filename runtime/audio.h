#pragma once
// Decoded sounds and the sink that plays them. A sound is decoded once and shared by every
// player that starts it; several may sound at once (the sink mixes them).

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "runtime/time.h"

namespace pelkin::runtime {

struct Sound {
  std::string name;               // for logs and tests, e.g. "start_button:click"
  int rate = 44100;               // samples per second per channel
  int channels = 2;               // 1 or 2
  std::vector<int16_t> samples;   // interleaved
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// A sound, or one still being decoded: a long sound is decoded in the background so that the
// program does not wait for it. Empty when there is no sound.
class SoundRef {
 public:
  SoundRef() = default;
  SoundRef(std::shared_ptr<const Sound> sound) {  // NOLINT: a decoded sound is a ready one
    if (sound) {
      std::promise<std::shared_ptr<const Sound>> done;
      done.set_value(std::move(sound));
      m_sound = done.get_future().share();
    }
  }
  explicit SoundRef(std::shared_future<std::shared_ptr<const Sound>> pending) : m_sound(std::move(pending)) {}

  explicit operator bool() const { return m_sound.valid(); }
  bool ready() const { return m_sound.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // The decoded sound; waits for it. Rethrows a decoding error.
  std::shared_ptr<const Sound> get() const { return m_sound.get(); }

 private:
  std::shared_future<std::shared_ptr<const Sound>> m_sound;
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts the sound now, once, mixed with whatever already sounds.
  virtual void play(std::shared_ptr<const Sound> sound) = 0;
  // Starts a sound that may still be decoding: as soon as it is ready. This one waits for it.
  virtual void play(const SoundRef& sound) {
    if (sound) play(sound.get());
  }
};

}  // namespace pelkin::runtime
