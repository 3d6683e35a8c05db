// Sounds started by frames: once when a one-frame movie's player is made, again each time a
// looping movie re-enters the frame; made once and shared by every player of the movie. An MP3
// sound is decoded as it plays: each playing reads the samples decoding gives, the SeekSamples
// dropped from the start.

#include <gtest/gtest.h>

#include <cmath>

#include "formats/mp3.h"
#include "media/make/mp3_encode.h"
#include "player/sounds.h"
#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

using std::chrono::milliseconds;

TEST(Sound, AOneFrameMovieStartsItsSoundOnceWhenMade) {
  // As the song's movie: a stream header, the sound and its start in the only frame.
  swf::SoundStreamHead2 stream;
  const Bytes movie = MovieBuilder(1000, 1000)
                          .add(stream)
                          .add(silent_sound(1, 3))
                          .add(swf::StartSound{1, {}})
                          .show_frame()
                          .bytes();
  for (const bool play : {true, false}) {
    SCOPED_TRACE(play ? "stored playing" : "stored not playing");
    formats::PlayerState settings;
    settings.play = play;
    RecordingSink sink;
    TestPlayer player = make_test_player(stored_state(movie, settings), sink);
    ASSERT_EQ(sink.played.size(), 1u);
    player.control->advance(runtime::Time(std::chrono::seconds(100)));
    player.control->set_property("Playing", true);
    player.control->advance(runtime::Time(std::chrono::seconds(200)));
    EXPECT_EQ(sink.played.size(), 1u);

    const runtime::Sound& sound = *sink.played[0];
    EXPECT_EQ(sound.rate, 11025);
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.frames, 3u * 576);
    EXPECT_EQ(sound.name.substr(sound.name.rfind(':')), ":1");
  }
}

TEST(Sound, ALoopingMovieStartsAFramesSoundEachTimeItEntersIt) {
  // Three frames at 12 fps, the sound started by the second.
  const Bytes movie = MovieBuilder(1000, 1000)
                          .add(silent_sound(4))
                          .show_frame()
                          .add(swf::StartSound{4, {}})
                          .show_frame()
                          .show_frame()
                          .bytes();
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(movie), sink);
  EXPECT_TRUE(sink.played.empty());
  player.control->advance(runtime::Time(milliseconds(84)));
  EXPECT_EQ(sink.played.size(), 1u);
  player.control->advance(runtime::Time(milliseconds(250)));  // the first frame again
  EXPECT_EQ(sink.played.size(), 1u);
  player.control->advance(runtime::Time(milliseconds(334)));  // the second frame again
  EXPECT_EQ(sink.played.size(), 2u);
}

TEST(Sound, PlayersOfTheSameMovieShareItsDecodedSound) {
  const Bytes movie =
      MovieBuilder(1000, 1000).add(silent_sound(7)).add(swf::StartSound{7, {}}).show_frame().bytes();
  RecordingSink sink;
  TestPlayer first = make_test_player(stored_state(movie), sink);
  // Other settings, same movie bytes.
  TestPlayer second =
      make_test_player(stored_state(movie, [](formats::PlayerState& s) { s.bgcolor = "000002"; }), sink);
  ASSERT_EQ(sink.played.size(), 2u);
  EXPECT_EQ(sink.played[0], sink.played[1]);
  EXPECT_EQ(&first->movie(), &second->movie());
}

// An MP3 DefineSound of a 440 Hz tone, a third of a second long.
swf::DefineSound tone_sound(int rate, int channels, int seek_samples) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(rate / 3 * channels));
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * double(i / channels) / rate));
  }
  make::Mp3Settings settings;
  settings.rate = rate;
  settings.channels = channels;
  settings.kbps = rate == 44100 ? 128 : 32;
  const make::Mp3 mp3 = make::encode_mp3(pcm, settings);
  swf::DefineSound sound;
  sound.id = 9;
  sound.rate_code = rate == 44100 ? 3 : 1;
  sound.is_stereo = channels == 2;
  sound.sample_count = mp3.sample_count;
  const auto seek = static_cast<std::uint16_t>(seek_samples);
  sound.data = {static_cast<std::uint8_t>(seek & 0xFF), static_cast<std::uint8_t>(seek >> 8)};
  sound.data.insert(sound.data.end(), mp3.frames.begin(), mp3.frames.end());
  return sound;
}

// Every sample a stream gives, read in pieces of 1000 frames.
std::vector<std::int16_t> read_all(runtime::SoundStream& stream, int channels) {
  std::vector<std::int16_t> all, piece(1000 * static_cast<std::size_t>(channels));
  for (;;) {
    const std::size_t got = stream.read(piece);
    all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got * channels));
    if (got < 1000) return all;
  }
}

TEST(Sound, AnMp3SoundPlaysAsDecodedWithItsSeekSamplesDropped) {
  struct Case {
    int rate, channels, seek;
  };
  const Case cases[] = {
      {11025, 1, 0},      // the click's kind
      {44100, 2, 0},      // the song's kind
      {44100, 2, 1},      // one frame dropped
      {11025, 1, 700},    // past the first MPEG frame
      {44100, 2, -5},     // a negative count drops nothing
      {11025, 1, 30000},  // more than the sound holds: nothing is left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels) + ", seek " +
                 std::to_string(c.seek));
    const swf::DefineSound define = tone_sound(c.rate, c.channels, c.seek);
    const formats::DecodedAudio decoded = formats::decode_mp3(std::span(define.data).subspan(2));
    const std::size_t dropped =
        std::min(decoded.samples.size(), static_cast<std::size_t>(std::max(c.seek, 0) * c.channels));
    const std::vector<std::int16_t> expected(decoded.samples.begin() + static_cast<std::ptrdiff_t>(dropped),
                                             decoded.samples.end());

    const std::shared_ptr<const runtime::Sound> sound = load_sound(define, "tone");
    EXPECT_EQ(sound->name, "tone");
    EXPECT_EQ(sound->rate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->frames, expected.size() / c.channels);
    // Two playings at once each read the whole sound.
    const std::unique_ptr<runtime::SoundStream> first = sound->open(), second = sound->open();
    std::vector<std::int16_t> head(2 * static_cast<std::size_t>(c.channels));
    const std::size_t got = first->read(head);
    head.resize(got * c.channels);
    EXPECT_EQ(read_all(*second, c.channels), expected);
    std::vector<std::int16_t> rest = read_all(*first, c.channels);
    rest.insert(rest.begin(), head.begin(), head.end());
    EXPECT_EQ(rest, expected);
  }
}

}  // namespace
}  // namespace pelkin::player::testing
