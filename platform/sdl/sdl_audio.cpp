#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>

namespace pelkin::platform {

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (m_device == 0) return;
  m_rate = have.freq;
  SDL_PauseAudioDevice(m_device, 0);
}

SdlAudio::~SdlAudio() {
  if (m_device) SDL_CloseAudioDevice(m_device);
}

void SdlAudio::play(std::shared_ptr<const runtime::Sound> sound) {
  if (!m_device || !sound || sound->frames() == 0) return;
  std::lock_guard lock(m_mutex);
  m_voices.push_back({std::move(sound), 0.0});
}

void SdlAudio::play(const runtime::SoundRef& sound) {
  if (!m_device || !sound) return;
  if (sound.ready()) {
    try {
      play(sound.get());
    } catch (const std::exception& e) {
      std::cerr << "pelkin: a sound cannot be played: " << e.what() << "\n";
    }
    return;
  }
  std::lock_guard lock(m_mutex);
  m_waiting.push_back(sound);
}

void SdlAudio::callback(void* self, unsigned char* stream, int length) {
  static_cast<SdlAudio*>(self)->mix(reinterpret_cast<short*>(stream), length / 4);
}

void SdlAudio::mix(short* out, int frames) {
  std::vector<int> acc(static_cast<std::size_t>(frames) * 2, 0);
  {
    std::lock_guard lock(m_mutex);
    // Sounds whose decoding has finished start now.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
      if (!it->ready()) {
        ++it;
        continue;
      }
      try {
        if (auto sound = it->get(); sound && sound->frames() > 0) m_voices.push_back({sound, 0.0});
      } catch (const std::exception& e) {
        std::cerr << "pelkin: a sound cannot be played: " << e.what() << "\n";
      }
      it = m_waiting.erase(it);
    }
    for (Voice& v : m_voices) {
      const runtime::Sound& s = *v.sound;
      const double step = static_cast<double>(s.rate) / m_rate;
      const std::size_t n = s.frames();
      for (int i = 0; i < frames && v.position < static_cast<double>(n); ++i, v.position += step) {
        // Linear interpolation between the two nearest frames of the sound.
        const std::size_t i0 = static_cast<std::size_t>(v.position);
        const std::size_t i1 = std::min(i0 + 1, n - 1);
        const double t = v.position - static_cast<double>(i0);
        for (int ch = 0; ch < 2; ++ch) {
          const int src = s.channels == 1 ? 0 : ch;
          const double a = s.samples[i0 * s.channels + src], b = s.samples[i1 * s.channels + src];
          acc[static_cast<std::size_t>(i) * 2 + ch] += static_cast<int>(a + (b - a) * t);
        }
      }
    }
    std::erase_if(m_voices, [](const Voice& v) { return v.position >= static_cast<double>(v.sound->frames()); });
  }
  for (std::size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<short>(std::clamp(acc[i], -32768, 32767));
}

}  // namespace pelkin::platform
