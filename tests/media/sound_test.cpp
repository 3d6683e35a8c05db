// The song and the click: frame by frame the MP3 the movies declare (version, rate, bit rate,
// channels, the exact number of frames, no Info frame or tag), decoding to the full length; the
// song loud enough, never clipped and sounding throughout; the click short and clearly heard;
// both the same at every call.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/mp3.h"
#include "media/make/drawings.h"

namespace pelkin {
namespace {

const make::Mp3& song() {
  static const make::Mp3 s = make::make_song();
  return s;
}

const make::Mp3& click() {
  static const make::Mp3 c = make::make_click();
  return c;
}

struct Header {
  int version;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int layer;    // 1 Layer III
  bool crc;
  int kbps;
  int rate;
  int mode;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  int length;
};

// Reads the frame header at `at`; length 0 when there is none.
Header read_header(const std::vector<std::uint8_t>& b, std::size_t at) {
  static const int kV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int kRates[4] = {44100, 48000, 32000, 0};
  Header h{};
  if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return h;
  h.version = b[at + 1] >> 3 & 3;
  h.layer = b[at + 1] >> 1 & 3;
  h.crc = (b[at + 1] & 1) == 0;
  const int bitrate_index = b[at + 2] >> 4, rate_index = b[at + 2] >> 2 & 3, padding = b[at + 2] >> 1 & 1;
  h.kbps = h.version == 3 ? kV1[bitrate_index] : kV2[bitrate_index];
  h.rate = kRates[rate_index] >> (h.version == 3 ? 0 : h.version == 2 ? 1 : 2);
  h.mode = b[at + 3] >> 6;
  if (h.kbps == 0 || h.rate == 0) return h;
  h.length = (h.version == 3 ? 144 : 72) * h.kbps * 1000 / h.rate + padding;
  return h;
}

struct Expected {
  const char* name;
  const make::Mp3& (*sound)();
  int version, kbps, rate, channels, frames, samples_per_frame;
  std::uint32_t sample_count;
};

const Expected kSounds[] = {
    {"song", song, 3, 128, 44100, 2, 3553, 1152, 4093056},
    {"click", click, 0, 16, 11025, 1, 4, 576, 574},
};

TEST(Sounds, AreWholeLayerThreeFramesOfTheDeclaredKind) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const make::Mp3& mp3 = e.sound();
    EXPECT_EQ(mp3.rate, e.rate);
    EXPECT_EQ(mp3.channels, e.channels);
    EXPECT_EQ(mp3.frame_count, e.frames);
    EXPECT_EQ(mp3.sample_count, e.sample_count);
    int frames = 0;
    std::size_t at = 0;
    while (at < mp3.frames.size()) {
      const Header h = read_header(mp3.frames, at);
      ASSERT_GT(h.length, 0) << "no frame header at byte " << at;
      EXPECT_EQ(h.version, e.version) << "frame " << frames;
      EXPECT_EQ(h.layer, 1) << "frame " << frames;
      EXPECT_EQ(h.kbps, e.kbps) << "frame " << frames;
      EXPECT_EQ(h.rate, e.rate) << "frame " << frames;
      EXPECT_EQ(h.mode == 3, e.channels == 1) << "frame " << frames;
      if (frames == 0) {
        // An Info (or Xing) frame would carry its tag in the first frame's data.
        const std::string first(mp3.frames.begin(), mp3.frames.begin() + h.length);
        EXPECT_EQ(first.find("Info"), std::string::npos);
        EXPECT_EQ(first.find("Xing"), std::string::npos);
      }
      at += static_cast<std::size_t>(h.length);
      ++frames;
    }
    EXPECT_EQ(at, mp3.frames.size()) << "a partial frame at the end";
    EXPECT_EQ(frames, e.frames);
  }
}

TEST(Sounds, DecodeToWholeFramesAtTheirRate) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const formats::DecodedAudio audio = formats::decode_mp3(e.sound().frames);
    EXPECT_EQ(audio.rate, e.rate);
    EXPECT_EQ(audio.channels, e.channels);
    EXPECT_EQ(audio.mpeg_frames, e.frames);
    EXPECT_EQ(audio.samples.size(), static_cast<std::size_t>(e.frames) * e.samples_per_frame * e.channels);
  }
}

TEST(Sounds, AreTheSameAtEveryCall) {
  EXPECT_EQ(make::make_click().frames, click().frames);
  EXPECT_EQ(make::make_song().frames, song().frames);
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from)) / 32768;
}

TEST(Song, IsLoudEnoughNeverClippedAndSoundsThroughout) {
  const formats::DecodedAudio audio = formats::decode_mp3(song().frames);
  const auto& s = audio.samples;
  ASSERT_FALSE(s.empty());
  const double level = rms(s, 0, s.size());
  EXPECT_GT(level, 0.08);
  EXPECT_LT(level, 0.3);
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LT(peak, 32000) << "the song reaches full scale";
  EXPECT_GT(peak, 16000) << "the song is too quiet";
  // Every four seconds hold music, up to the last chord's fading out.
  constexpr std::size_t kWindow = 4 * 44100 * 2;
  for (std::size_t from = 0; from + kWindow <= s.size(); from += kWindow) {
    EXPECT_GT(rms(s, from, from + kWindow), 0.03) << "quiet at " << from / 2 / 44100 << " s";
  }
  // Both channels sound, and they differ: the instruments stand at different places.
  double left = 0, right = 0, difference = 0;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    left += static_cast<double>(s[i]) * s[i];
    right += static_cast<double>(s[i + 1]) * s[i + 1];
    difference += std::pow(static_cast<double>(s[i]) - s[i + 1], 2);
  }
  EXPECT_GT(std::min(left, right), 0.5 * std::max(left, right));
  EXPECT_GT(difference, 0.01 * (left + right));
}

TEST(Click, IsShortAndClearlyHeard) {
  const formats::DecodedAudio audio = formats::decode_mp3(click().frames);
  const auto& s = audio.samples;
  ASSERT_EQ(s.size(), 4u * 576);
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 0.4 * 32768) << "too faint to hear";
  EXPECT_LT(peak, 32000);
  // Nearly all of its energy lies within 40 ms of its start.
  const auto start = static_cast<std::size_t>(
      std::find_if(s.begin(), s.end(),
                   [&](std::int16_t v) { return std::abs(static_cast<int>(v)) > peak / 20; }) -
      s.begin());
  const std::size_t burst = 11025 * 40 / 1000;
  ASSERT_LT(start + burst, s.size());
  const double all = rms(s, 0, s.size()), in_burst = rms(s, start, start + burst);
  const double share = in_burst * in_burst * burst / (all * all * s.size());
  EXPECT_GT(share, 0.95);
}

}  // namespace
}  // namespace pelkin
