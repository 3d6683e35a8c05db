// Sounds through SDL's audio device as the program plays them, the device's callback pulling from
// the mixer while the feeder thread fills it: SDL's disk driver writes what would be heard to a
// file, which must hold each sound whole at its level.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/make/drawings.h"
#include "platform/sdl/sdl_audio.h"
#include "player/sounds.h"

namespace pelkin::platform {
namespace {

using Samples = std::vector<std::int16_t>;

// Plays each sound after the one before has ended; returns what the device was given, at
// 44,100 Hz stereo.
Samples heard_on_disk(const std::vector<std::shared_ptr<const runtime::Sound>>& sounds) {
  const std::string file =
      std::string(PELKIN_BUILD_DIR) + "/sdl_audio_test_" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    SdlAudio audio;
    EXPECT_TRUE(audio.available()) << SDL_GetError();
    for (const auto& sound : sounds) {
      audio.play(sound);
      // A generous bound against a hang; the sounds take a fraction of a second.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (audio.playing() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_FALSE(audio.playing()) << sound->name << " did not end";
    }
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(file.c_str());
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The stretches of frames [from, to) that are not silent, split at 50 ms of silence.
struct Stretch {
  std::size_t from, to;
};
std::vector<Stretch> stretches(const Samples& s) {
  std::vector<Stretch> found;
  std::size_t quiet = 0;
  for (std::size_t i = 0; i < s.size() / 2; ++i) {
    if (s[2 * i] == 0 && s[2 * i + 1] == 0) {
      ++quiet;
      continue;
    }
    if (found.empty() || quiet > 2205) found.push_back({i, i + 1});
    found.back().to = i + 1;
    quiet = 0;
  }
  return found;
}

double rms(const Samples& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = 2 * from; i < 2 * to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(2 * (to - from)));
}

TEST(SdlAudio, TheDeviceIsGivenEachSoundWholeAtItsLevel) {
  // Stereo noise at the output rate, which must come through sample for sample; an 11,025 Hz mono
  // square wave; and the title's click, as the start button plays it.
  Samples noise(2 * 8000);
  unsigned seed = 7;
  for (auto& v : noise) v = static_cast<std::int16_t>((seed = seed * 1103515245 + 12345) % 16001) - 8000;
  Samples square(2756);
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = i / 11 % 2 ? 6000 : -6000;
  const make::Mp3 click = make::make_click();
  swf::DefineSound click_sound;
  click_sound.rate_code = 1;
  click_sound.data = {0, 0};
  click_sound.data.insert(click_sound.data.end(), click.frames.begin(), click.frames.end());

  // A tenth of a second of silence between them keeps them apart in the file.
  const auto gap = runtime::sampled_sound("gap", 44100, 2, Samples(2 * 4410));
  const Samples heard = heard_on_disk({runtime::sampled_sound("noise", 44100, 2, noise), gap,
                                       runtime::sampled_sound("square", 11025, 1, square), gap,
                                       player::load_sound(click_sound, "click")});
  const std::vector<Stretch> found = stretches(heard);
  ASSERT_EQ(found.size(), 3u);

  const Stretch n = found[0];
  EXPECT_EQ(n.to - n.from, 8000u);
  EXPECT_EQ(Samples(heard.begin() + 2 * n.from, heard.begin() + 2 * n.to), noise);

  // A quarter of a second at the square's level, in both channels.
  const Stretch q = found[1];
  EXPECT_NEAR(static_cast<double>(q.to - q.from), 2756 * 4, 5);
  EXPECT_NEAR(rms(heard, q.from + 200, q.to - 200), 6000, 60);

  // The click: 4 frames of 576 samples at 11,025 Hz, a loud burst at its start.
  const Stretch c = found[2];
  EXPECT_LE(c.to - c.from, 4u * 576 * 4 + 40);
  int peak = 0;
  for (std::size_t i = 2 * c.from; i < 2 * c.to; ++i) peak = std::max(peak, std::abs(int{heard[i]}));
  EXPECT_GT(peak, 0.4 * 32768);
}

}  // namespace
}  // namespace pelkin::platform
