#pragma once
// Audio output through SDL: every started sound is mixed into one 44,100 Hz stereo stream,
// resampled from its own rate. Without an audio device, sounds are dropped.

#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio.h"

namespace pelkin::platform {

class SdlAudio : public runtime::AudioSink {
 public:
  SdlAudio();
  ~SdlAudio() override;
  void play(std::shared_ptr<const runtime::Sound> sound) override;
  // A sound still being decoded starts as soon as it is ready.
  void play(const runtime::SoundRef& sound) override;
  bool available() const { return m_device != 0; }

 private:
  struct Voice {
    std::shared_ptr<const runtime::Sound> sound;
    double position = 0;  // in the sound's own frames
  };
  static void callback(void* self, unsigned char* stream, int length);
  void mix(short* out, int frames);

  unsigned m_device = 0;
  int m_rate = 44100;
  std::mutex m_mutex;
  std::vector<Voice> m_voices;
  std::vector<runtime::SoundRef> m_waiting;
};

}  // namespace pelkin::platform
