// The frame clock: when frames are entered at 12 and 5 frames a second, looping, holding the
// first frame until Playing is set, and stopping.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

using runtime::Time;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A movie of `frames` empty frames.
Bytes frames_movie(int frames, double fps) {
  return MovieBuilder(2000, 2000, fps).show_frame(frames).bytes();
}

// Created at 5 s on the clock, so the timeline's own start matters, not the clock's zero.
const Time kStart = std::chrono::seconds(5);

TEST(Timeline, EntersEachFrameAtItsTimeAndLoops) {
  struct Case {
    double fps;
    int frames;
    int at_ms;  // after creation
    int frame;  // 0-based frame shown then
  };
  const Case cases[] = {
      // 12 fps: frame n is due at n x 83.33 ms.
      {12, 3, 0, 0},
      {12, 3, 83, 0},
      {12, 3, 84, 1},
      {12, 3, 166, 1},
      {12, 3, 167, 2},
      {12, 3, 249, 2},
      {12, 3, 250, 0},  // the loop goes on at the first frame
      {12, 3, 334, 1},
      // 5 fps: one frame every 200 ms, 16 frames make 3.2 s.
      {5, 16, 199, 0},
      {5, 16, 200, 1},
      {5, 16, 3199, 15},
      {5, 16, 3200, 0},
      {5, 16, 3400, 1},
      // Far ahead: a minute at 12 fps is 720 frames, a whole number of 48-frame loops.
      {12, 48, 60'000, 0},
      {12, 48, 60'084, 1},
  };
  RecordingSink sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.frames) + " frames, at " +
                 std::to_string(c.at_ms) + " ms");
    TestPlayer player = make_test_player(stored_state(frames_movie(c.frames, c.fps)), sink, kStart);
    player.control->advance(kStart + milliseconds(c.at_ms));
    EXPECT_EQ(player->frame(), c.frame);
  }
}

TEST(Timeline, DeadlinesDoNotDriftWhenCalledLate) {
  // Called a little late each time, as a message loop would, the player still asks for the n-th
  // frame at exactly start + n / fps (rounded up to the nanosecond).
  for (const double fps : {12.0, 5.0}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    RecordingSink sink;
    TestPlayer player = make_test_player(stored_state(frames_movie(7, fps)), sink, kStart);
    for (int n = 1; n <= 100; ++n) {
      const std::optional<Time> deadline = player.control->next_deadline();
      ASSERT_TRUE(deadline.has_value());
      const long long exact_ns = static_cast<long long>(std::ceil(n * 1e9 / fps));
      EXPECT_EQ(*deadline, kStart + nanoseconds(exact_ns)) << "frame step " << n;
      player.control->advance(*deadline + milliseconds(7));  // late by 7 ms
      EXPECT_EQ(player->frame(), n % 7);
    }
  }
}

TEST(Timeline, HoldsTheFirstFrameUntilPlayingIsSet) {
  RecordingSink sink;
  TestPlayer player = make_test_player(
      stored_state(frames_movie(4, 12), [](formats::PlayerState& s) { s.play = false; }), sink, kStart);
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(player.control->next_deadline(), std::nullopt);
  player.control->advance(kStart + std::chrono::seconds(9));
  EXPECT_EQ(player->frame(), 0);

  // Set playing at 15 s: the player asks for the clock at once, and the next frame comes one frame
  // time after that.
  const Time started = kStart + std::chrono::seconds(10);
  player.control->set_property("Playing", true);
  EXPECT_TRUE(player->playing());
  EXPECT_LE(player.control->next_deadline(), started);
  player.control->advance(started);
  EXPECT_EQ(player->frame(), 0);
  EXPECT_EQ(player.control->next_deadline(), started + nanoseconds(83'333'334));

  // Setting it again while playing neither restarts the movie nor moves its frame times.
  player.control->advance(started + milliseconds(50));
  player.control->set_property("Playing", true);
  EXPECT_EQ(player.control->next_deadline(), started + nanoseconds(83'333'334));
  player.control->advance(started + milliseconds(84));
  EXPECT_EQ(player->frame(), 1);
  player.control->set_property("Playing", true);
  player.control->advance(started + milliseconds(167));
  EXPECT_EQ(player->frame(), 2);

  // Stopping holds the frame shown.
  player.control->set_property("Playing", false);
  EXPECT_EQ(player.control->next_deadline(), std::nullopt);
  player.control->advance(started + std::chrono::seconds(5));
  EXPECT_EQ(player->frame(), 2);
}

TEST(Timeline, StopsOnTheLastFrameWithoutLoop) {
  RecordingSink sink;
  TestPlayer player = make_test_player(
      stored_state(frames_movie(3, 12), [](formats::PlayerState& s) { s.loop = false; }), sink, kStart);
  player.control->advance(kStart + milliseconds(170));
  EXPECT_EQ(player->frame(), 2);
  EXPECT_FALSE(player->playing());
  player.control->advance(kStart + std::chrono::seconds(3));
  EXPECT_EQ(player->frame(), 2);
  EXPECT_EQ(player.control->next_deadline(), std::nullopt);
}

TEST(Timeline, AOneFrameMovieNeverAsksForTheClock) {
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(frames_movie(1, 12)), sink, kStart);
  EXPECT_TRUE(player->playing());
  EXPECT_EQ(player.control->next_deadline(), std::nullopt);
  player.control->advance(kStart + std::chrono::seconds(60));
  EXPECT_EQ(player->frame(), 0);
}

TEST(Timeline, AHiddenPlayerAsksForTheClockOnlyForFramesThatStartASound) {
  // Five frames at 12 fps; the fourth (entered at step 3, 8, 13...) starts a sound.
  const Bytes movie = MovieBuilder(2000, 2000)
                          .add(silent_sound(4))
                          .show_frame(3)
                          .add(swf::StartSound{4, {}})
                          .show_frame(2)
                          .bytes();
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(movie), sink, kStart);
  player.control->set_shown(false);
  EXPECT_EQ(player.control->next_deadline(), kStart + milliseconds(250));
  player.control->advance(kStart + milliseconds(250));
  EXPECT_EQ(sink.played.size(), 1u);
  EXPECT_EQ(player->frame(), 3);
  EXPECT_EQ(player.control->next_deadline(), kStart + nanoseconds(666'666'667)) << "the next loop's sound";

  // Shown again between its frames, it is advanced to the time: the frame its timeline has reached,
  // the next one at its own time, and no sound but those of the frames it entered.
  player.control->set_shown(true);
  player.control->advance(kStart + milliseconds(760));
  EXPECT_EQ(player->frame(), 4);
  EXPECT_EQ(sink.played.size(), 2u);
  EXPECT_EQ(player.control->next_deadline(), kStart + nanoseconds(833'333'334));
}

TEST(Timeline, AHiddenSilentPlayerNeedsNoClockButKeepsItsTimeline) {
  RecordingSink sink;
  struct Case {
    bool loop;
    int at_ms;
    int frame;
    std::optional<Time> next;  // after the time, shown
  };
  const Case cases[] = {
      {true, 334, 1, kStart + nanoseconds(416'666'667)},
      {true, 60'000, 0, kStart + nanoseconds(60'083'333'334)},  // 720 frames: whole loops
      {false, 334, 2, std::nullopt},                              // held on its last frame
  };
  const auto once = [](formats::PlayerState& s) { s.loop = false; };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.loop ? "looping, at " : "once, at ") + std::to_string(c.at_ms) + " ms");
    TestPlayer player = make_test_player(stored_state(frames_movie(3, 12), c.loop ? nullptr : +once), sink, kStart);
    player.control->set_shown(false);
    EXPECT_EQ(player.control->next_deadline(), std::nullopt);
    player.control->set_shown(true);
    player.control->advance(kStart + milliseconds(c.at_ms));
    EXPECT_EQ(player->frame(), c.frame);
    EXPECT_EQ(player.control->next_deadline(), c.next);
  }

  // Playing set while hidden: it still asks for the clock at once, to fix the moment it starts.
  TestPlayer held = make_test_player(
      stored_state(frames_movie(3, 12), [](formats::PlayerState& s) { s.play = false; }), sink, kStart);
  held.control->set_shown(false);
  held.control->advance(kStart + milliseconds(500));
  held.control->set_property("Playing", true);
  EXPECT_EQ(held.control->next_deadline(), kStart + milliseconds(500));
  held.control->advance(kStart + milliseconds(500));
  EXPECT_EQ(held.control->next_deadline(), std::nullopt);
  held.control->set_shown(true);
  held.control->advance(kStart + milliseconds(600));
  EXPECT_EQ(held->frame(), 1);
  EXPECT_EQ(held.control->next_deadline(), kStart + milliseconds(500) + nanoseconds(166'666'667));
  EXPECT_TRUE(sink.played.empty());
}

}  // namespace
}  // namespace pelkin::player::testing
