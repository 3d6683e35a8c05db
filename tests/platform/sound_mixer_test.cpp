// The mixer driven by hand, a feed before every mix as the feeder thread does: a sound is heard
// whole and then silence; sounds heard together add up and clip; a sound started while another
// plays comes in at the next mix; every rate and channel count comes out at 44.1 kHz stereo; more
// sounds than voices wait their turn; a sound that cannot be played is reported and ends.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/error.h"
#include "platform/sdl/sound_mixer.h"

namespace pelkin::platform {
namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kRate = 44100;

// Stereo noise between -8000 and 8000, the same for the same seed.
Samples noise(std::size_t frames, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(-8000, 8000);
  Samples s(frames * 2);
  for (auto& v : s) v = static_cast<std::int16_t>(value(random));
  return s;
}

// `frames` frames of the same left and right values.
Samples constant(std::size_t frames, std::int16_t left, std::int16_t right) {
  Samples s(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    s[2 * i] = left;
    s[2 * i + 1] = right;
  }
  return s;
}

std::shared_ptr<const runtime::Sound> stereo(Samples samples, std::string name = "sound") {
  return runtime::sampled_sound(std::move(name), kRate, 2, std::move(samples));
}

// Mixes `frames` frames in pieces of `piece`, feeding before each; appends them to `out`.
void mix(SoundMixer& mixer, std::size_t frames, Samples& out, std::size_t piece = 1024) {
  Samples buffer;
  for (std::size_t done = 0; done < frames; done += piece) {
    buffer.assign(2 * std::min(piece, frames - done), 1);  // not silence: the mix must write every sample
    mixer.feed();
    mixer.mix(buffer);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
}

Samples slice(const Samples& s, std::size_t from_frame, std::size_t frames) {
  return Samples(s.begin() + static_cast<std::ptrdiff_t>(2 * from_frame),
                 s.begin() + static_cast<std::ptrdiff_t>(2 * (from_frame + frames)));
}

bool silent(const Samples& s) {
  return std::all_of(s.begin(), s.end(), [](std::int16_t v) { return v == 0; });
}

TEST(SoundMixer, PlaysASoundWholeAndThenSilence) {
  // Longer than the frames kept ahead, mixed in pieces that do not divide it.
  const Samples sound = noise(40000, 1);
  for (const std::size_t piece : {std::size_t(1024), std::size_t(333), std::size_t(5000)}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    SoundMixer mixer(kRate);
    Samples out;
    mix(mixer, 1000, out, piece);
    EXPECT_TRUE(silent(out)) << "sound before any was started";
    out.clear();
    mixer.start(stereo(sound));
    EXPECT_TRUE(mixer.playing());
    mix(mixer, 39000, out, piece);
    EXPECT_TRUE(mixer.playing()) << "ended before its last 1000 frames";
    mix(mixer, 11000, out, piece);
    EXPECT_FALSE(mixer.playing());
    EXPECT_EQ(slice(out, 0, 40000), sound);
    EXPECT_TRUE(silent(slice(out, 40000, 10000)));
  }
}

TEST(SoundMixer, SoundsHeardTogetherAddUpAndClip) {
  SoundMixer mixer(kRate);
  mixer.start(stereo(constant(3000, 20000, 20000)));
  mixer.start(stereo(constant(1000, 20000, -30000)));
  Samples out;
  mix(mixer, 4000, out);
  EXPECT_EQ(slice(out, 0, 1000), constant(1000, 32767, -10000));
  EXPECT_EQ(slice(out, 1000, 2000), constant(2000, 20000, 20000));
  EXPECT_TRUE(silent(slice(out, 3000, 1000)));

  // Within the limits the sum is exact.
  mixer.start(stereo(constant(500, -2000, 1000)));
  mixer.start(stereo(constant(500, -2000, 1000)));
  out.clear();
  mix(mixer, 500, out);
  EXPECT_EQ(out, constant(500, -4000, 2000));
}

TEST(SoundMixer, ASoundStartedWhileAnotherPlaysComesInAtTheNextMix) {
  const Samples first = noise(10000, 2), second = noise(2000, 3);
  SoundMixer mixer(kRate);
  mixer.start(stereo(first));
  Samples out;
  mix(mixer, 3000, out, 1000);
  mixer.start(stereo(second));
  mix(mixer, 9000, out, 1000);
  EXPECT_EQ(slice(out, 0, 3000), slice(first, 0, 3000));
  Samples both = slice(first, 3000, 2000);
  for (std::size_t i = 0; i < both.size(); ++i) both[i] = static_cast<std::int16_t>(both[i] + second[i]);
  EXPECT_EQ(slice(out, 3000, 2000), both);
  EXPECT_EQ(slice(out, 5000, 5000), slice(first, 5000, 5000));
  EXPECT_TRUE(silent(slice(out, 10000, 2000)));
}

// A 1 kHz sine of amplitude 8000 at `rate`, `seconds` long; stereo with the right channel at half.
std::shared_ptr<const runtime::Sound> tone(int rate, int channels, double seconds) {
  const auto frames = static_cast<std::size_t>(rate * seconds);
  Samples s(frames * channels);
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = 8000 * std::sin(2 * M_PI * 1000 * static_cast<double>(i) / rate);
    s[i * channels] = static_cast<std::int16_t>(std::lround(v));
    if (channels == 2) s[i * 2 + 1] = static_cast<std::int16_t>(std::lround(v / 2));
  }
  return runtime::sampled_sound("tone", rate, channels, std::move(s));
}

struct Channel {
  double rms = 0;
  int sign_changes = 0;
};

// The level and the sign changes of one channel over frames [from, to).
Channel measure(const Samples& s, int channel, std::size_t from, std::size_t to) {
  Channel c;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int v = s[2 * i + channel];
    sum += static_cast<double>(v) * v;
    if (i > from && (v >= 0) != (s[2 * (i - 1) + channel] >= 0)) ++c.sign_changes;
  }
  c.rms = std::sqrt(sum / static_cast<double>(to - from));
  return c;
}

TEST(SoundMixer, EveryRateAndChannelCountComesOutAt44100HzStereo) {
  struct Case {
    int rate, channels;
  };
  const Case cases[] = {{11025, 1}, {22050, 1}, {44100, 1}, {11025, 2}, {22050, 2}, {48000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels));
    SoundMixer mixer(kRate);
    mixer.start(tone(c.rate, c.channels, 0.5));
    Samples out;
    mix(mixer, 30000, out);
    EXPECT_FALSE(mixer.playing());
    // Half a second long, to a few frames.
    std::size_t last = 0;
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
      if (out[2 * i] != 0) last = i;
    }
    EXPECT_NEAR(static_cast<double>(last), 22050, 5);
    EXPECT_NE(out[0] | out[2] | out[4], 0) << "a late start";
    // The 1 kHz tone at its level: 1000 cycles a second, amplitude 8000 (the right channel at half
    // in stereo, the same as the left in mono).
    const Channel left = measure(out, 0, 2205, 19845), right = measure(out, 1, 2205, 19845);
    EXPECT_NEAR(left.sign_changes, 2 * 400, 2);
    EXPECT_NEAR(left.rms, 8000 / std::sqrt(2.0), 8000 / std::sqrt(2.0) * 0.005);
    EXPECT_NEAR(right.rms, left.rms / c.channels, left.rms * 0.005);
    EXPECT_EQ(right.sign_changes, left.sign_changes);
  }
}

TEST(SoundMixer, MoreSoundsThanVoicesWaitTheirTurn) {
  SoundMixer mixer(kRate);
  const int count = SoundMixer::kVoices + 4;
  for (int i = 0; i < count; ++i) mixer.start(stereo(constant(2000, 100, 100)));
  Samples out;
  mix(mixer, 8000, out);
  EXPECT_FALSE(mixer.playing());
  long total = 0;
  for (const std::int16_t v : out) total += v;
  EXPECT_EQ(total, 2L * 2000 * 100 * count) << "a sound was not heard whole";
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 100 * SoundMixer::kVoices);
}

// A stream that gives every frame asked for, at 500, until it has given `frames`; the next read
// fails as a broken MP3 frame does. It counts what it gave in `given`.
class FailingStream final : public runtime::SoundStream {
 public:
  FailingStream(std::size_t frames, std::shared_ptr<std::size_t> given)
      : m_frames(frames), m_given(std::move(given)) {}
  std::size_t read(std::span<std::int16_t> out) override {
    if (*m_given >= m_frames)
      throw formats::FormatError("MP3: decoding failed after 3 frames, at byte 1200: broken");
    std::fill(out.begin(), out.end(), std::int16_t{500});
    *m_given += out.size() / 2;
    return out.size() / 2;
  }

 private:
  std::size_t m_frames;
  std::shared_ptr<std::size_t> m_given;
};

TEST(SoundMixer, ASoundThatCannotBePlayedIsReportedAndEnds) {
  auto unopened = std::make_shared<runtime::Sound>();
  unopened->name = "movie 1:4";
  unopened->frames = 1000;
  unopened->open = []() -> std::unique_ptr<runtime::SoundStream> {
    throw formats::FormatError("MP3: no decodable frame in 60 bytes");
  };
  auto broken = std::make_shared<runtime::Sound>();
  broken->name = "movie 1:5";
  broken->frames = 10000;
  auto given = std::make_shared<std::size_t>(0);
  broken->open = [given] { return std::make_unique<FailingStream>(3000, given); };

  SoundMixer mixer(kRate);
  ::testing::internal::CaptureStderr();
  mixer.start(unopened);
  mixer.start(broken);
  mixer.start(stereo(constant(8000, 1, 1)));
  Samples out;
  mix(mixer, 9000, out);
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(mixer.playing());
  // What the broken sound gave before it failed is heard, then only the third sound.
  const std::size_t heard = *given;
  ASSERT_GE(heard, 3000u);
  ASSERT_LT(heard, 8000u);
  EXPECT_EQ(slice(out, 0, heard), constant(heard, 501, 501));
  EXPECT_EQ(slice(out, heard, 8000 - heard), constant(8000 - heard, 1, 1));
  EXPECT_TRUE(silent(slice(out, 8000, 1000)));
  EXPECT_NE(messages.find("pelkin: sound movie 1:4 cannot be played: MP3: no decodable frame in 60 bytes"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("pelkin: sound movie 1:5 stops: MP3: decoding failed after 3 frames, at byte 1200"),
            std::string::npos)
      << messages;
}

}  // namespace
}  // namespace pelkin::platform
