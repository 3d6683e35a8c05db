// MP3 decoding from memory: rates, channels, frame counts and the samples themselves, whole or
// read piece by piece from a stream, and the length scanned from the frame headers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/mp3.h"
#include "tests/formats/mp3_cases.h"

namespace pelkin::formats {
namespace {

using namespace cases;

TEST(Mp3Decode, KeepsTheStreamsRateChannelsAndFrames) {
  struct Case {
    const char* name;
    Bytes data;
    int rate;
    int channels;
    int frames;
  };
  const Case cases[] = {
      {"MPEG-2.5 mono", kMonoTone, 11025, 1, 4},
      {"MPEG-1 stereo", kStereoLeftTone, 44100, 2, 2},
      {"MPEG-1 silence", silent_frames(3), 44100, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedAudio audio = decode_mp3(c.data);
    EXPECT_EQ(audio.rate, c.rate);
    EXPECT_EQ(audio.channels, c.channels);
    EXPECT_EQ(audio.mpeg_frames, c.frames);
    // At 44100 the streams are MPEG-1, with 1152 samples a frame; the 11025 mono one is MPEG-2.5,
    // with 576.
    const int per_frame = c.rate == 44100 ? 1152 : 576;
    // Samples are interleaved, so the count is frames x samples a frame x channels.
    EXPECT_EQ(audio.samples.size(), std::size_t(c.frames) * per_frame * c.channels);
  }
}

// Peak and sign changes of one channel of interleaved samples.
struct Measure {
  int peak = 0;
  int sign_changes = 0;
};

// Steps through one channel by a stride of the channel count, keeping the largest absolute value.
// Sign changes are counted only between samples louder than 1000, and `previous` moves only on
// those, so low-level noise around zero does not add crossings.
Measure measure(const DecodedAudio& audio, int channel) {
  Measure m;
  int previous = 0;
  for (std::size_t i = channel; i < audio.samples.size(); i += audio.channels) {
    const int s = audio.samples[i];
    m.peak = std::max(m.peak, std::abs(s));
    if (std::abs(s) > 1000) {
      if (previous != 0 && (s > 0) != (previous > 0)) ++m.sign_changes;
      previous = s;
    }
  }
  return m;
}

TEST(Mp3Decode, GivesBackTheToneInItsChannel) {
  // 1152 samples of 1 kHz hold about 2 x 1152 x 1000 / rate sign changes.
  const DecodedAudio mono = decode_mp3(kMonoTone);
  const Measure m = measure(mono, 0);
  EXPECT_NEAR(m.peak, 12000, 3000);
  // By integer division, 2 x 1152 x 1000 / 11025 = 208 sign changes, allowing 12 either way.
  EXPECT_NEAR(m.sign_changes, 2 * 1152 * 1000 / 11025, 12);

  const DecodedAudio stereo = decode_mp3(kStereoLeftTone);
  const Measure left = measure(stereo, 0);
  const Measure right = measure(stereo, 1);
  EXPECT_NEAR(left.peak, 12000, 3000);
  // Here the expected count is 2 x 1152 x 1000 / 44100 = 52, allowing 6 either way.
  EXPECT_NEAR(left.sign_changes, 2 * 1152 * 1000 / 44100, 6);
  // The right channel is silent, so a peak of 1500 or more means left and right were swapped or
  // mixed.
  EXPECT_LT(right.peak, 1500) << "the silent right channel carries the tone: channels mixed up";
}

// The three fixtures, by name.
struct Fixture {
  const char* name;
  Bytes data;
};
std::vector<Fixture> fixtures() {
  return {
      {"MPEG-2.5 mono", kMonoTone}, {"MPEG-1 stereo", kStereoLeftTone}, {"MPEG-1 silence", silent_frames(3)}};
}

TEST(Mp3Stream, ReadInAnyPiecesGivesTheWholeDecodingAndThenNothing) {
  // Pieces smaller than a frame, across frame ends, and larger than the whole stream.
  const std::size_t piece_frames[] = {1, 7, 576, 1000, 100000};
  for (const Fixture& f : fixtures()) {
    const DecodedAudio whole = decode_mp3(f.data);
    for (const std::size_t piece : piece_frames) {
      SCOPED_TRACE(std::string(f.name) + ", pieces of " + std::to_string(piece) + " frames");
      Mp3Stream stream(f.data);
      EXPECT_EQ(stream.rate(), whole.rate);
      EXPECT_EQ(stream.channels(), whole.channels);
      std::vector<std::int16_t> read;
      // `read` counts sample frames, so the buffer holds `piece` frames of all channels.
      std::vector<std::int16_t> buffer(piece * whole.channels);
      for (;;) {
        const std::size_t got = stream.read(buffer);
        read.insert(read.end(), buffer.begin(), buffer.begin() + got * whole.channels);
        // A short read marks the end. When the length is an exact multiple of `piece`, one more
        // read returns 0 and ends the loop.
        if (got < piece) break;
      }
      EXPECT_EQ(read, whole.samples);
      EXPECT_EQ(stream.mpeg_frames(), whole.mpeg_frames);
      // Once the end is reached, further reads keep returning 0.
      EXPECT_EQ(stream.read(buffer), 0u) << "more after the end";
    }
  }
}

TEST(Mp3Stream, ReadsOnlyWholeFrames) {
  // Room for two and a half stereo frames takes two.
  Mp3Stream stream(kStereoLeftTone);
  // Five samples hold two and a half stereo frames; filling it with 77 shows whether the fifth
  // slot was written.
  std::vector<std::int16_t> buffer(5, 77);
  EXPECT_EQ(stream.read(buffer), 2u);
  EXPECT_EQ(buffer[4], 77) << "a partial frame was written";
}

TEST(Mp3Length, CountsTheFramesDecodingGives) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    const DecodedAudio whole = decode_mp3(f.data);
    // `mp3_length` counts sample frames, that is, samples divided by channels.
    EXPECT_EQ(mp3_length(f.data), whole.samples.size() / whole.channels);
  }
}

TEST(Mp3Decode, RejectsDataWithoutFrames) {
  for (const Mp3Case& c : bad_mp3_data()) {
    SCOPED_TRACE(c.name);
    for (const bool streamed : {false, true}) {
      try {
        if (streamed) {
          // Opening the stream must fail by itself, before any read.
          Mp3Stream stream(c.data);
        } else {
          decode_mp3(c.data);
        }
        ADD_FAILURE() << "no error" << (streamed ? " opening a stream" : " decoding");
      } catch (const FormatError& e) {
        // Both paths must give an error that begins with "MP3: ".
        EXPECT_EQ(std::string(e.what()).rfind("MP3: ", 0), 0u) << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace pelkin::formats
