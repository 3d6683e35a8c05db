#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <pthread.h>

namespace pelkin::platform {

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // 46 ms a period: the device's thread wakes about 22 times a second, and a sound started is
  // heard within two periods.
  want.samples = 2048;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (m_device == 0) return;
  m_mixer = std::make_unique<SoundMixer>(have.freq);
  m_wake = SDL_CreateSemaphore(0);
  if (!m_wake) {
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    return;
  }
  m_feeder = std::thread([this] { feed_until_stopped(); });
  SDL_PauseAudioDevice(m_device, 0);
}

SdlAudio::~SdlAudio() {
  if (!m_device) return;
  SDL_CloseAudioDevice(m_device);  // no callback runs after this
  m_stop.store(true);
  SDL_SemPost(m_wake);
  m_feeder.join();
  SDL_DestroySemaphore(m_wake);
}

void SdlAudio::play(std::shared_ptr<const runtime::Sound> sound) {
  if (!m_device) return;
  m_mixer->start(std::move(sound));
  wake_feeder();
}

void SdlAudio::wake_feeder() {
  if (!m_wake_pending.exchange(true)) SDL_SemPost(m_wake);
}

void SdlAudio::callback(void* self, unsigned char* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  const std::span out(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
  // Waking the feeder posts a semaphore: it never waits.
  if (audio.m_mixer->mix(out)) audio.wake_feeder();
}

void SdlAudio::feed_until_stopped() {
  pthread_setname_np(pthread_self(), "pelkin sounds");
  // Woken by a sound started, by the device when a feed is due, and to stop.
  while (!m_stop.load()) {
    m_wake_pending.store(false);
    m_mixer->feed();
    SDL_SemWait(m_wake);
  }
}

}  // namespace pelkin::platform
