#pragma once
// Audio output through SDL: every started sound is mixed into one 44,100 Hz stereo stream by a
// SoundMixer, whose feeder runs on a thread of its own. Without an audio device, sounds are dropped.

#include <atomic>
#include <memory>
#include <thread>

#include "platform/sdl/sound_mixer.h"
#include "runtime/audio.h"

struct SDL_semaphore;

namespace pelkin::platform {

class SdlAudio : public runtime::AudioSink {
 public:
  SdlAudio();
  ~SdlAudio() override;
  void play(std::shared_ptr<const runtime::Sound> sound) override;
  bool available() const { return m_device != 0; }
  // Whether a sound started has not been heard to its end yet.
  bool playing() const { return m_mixer && m_mixer->playing(); }

 private:
  static void callback(void* self, unsigned char* stream, int length);
  void feed_until_stopped();
  void wake_feeder();

  unsigned m_device = 0;
  std::unique_ptr<SoundMixer> m_mixer;
  SDL_semaphore* m_wake = nullptr;
  std::atomic<bool> m_wake_pending{false};
  std::atomic<bool> m_stop{false};
  std::thread m_feeder;
};

}  // namespace pelkin::platform
