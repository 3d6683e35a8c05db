// Sounds started by frames: once when a one-frame movie's player is made, again each time a
// looping movie re-enters the frame; decoded once and shared by every player of the movie.

#include <gtest/gtest.h>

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
    EXPECT_EQ(sound.frames(), 3u * 576);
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

}  // namespace
}  // namespace pelkin::player::testing
