// The display list over the frames: a new character at a depth keeps the placement's matrix,
// looping shows the first frame again, and a frame that changes nothing draws nothing.

#include <gtest/gtest.h>

#include <string>

#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

using std::chrono::milliseconds;

// Frame 1 places a red square (400 twips) at (1000, 600); frame 2 replaces it by a blue one
// without a matrix; frame 3 changes nothing; frame 4 moves the red square back to (200, 200).
Bytes replacing_movie() {
  swf::PlaceObject2 move_back;
  move_back.depth = 1;
  move_back.move = true;
  move_back.character_id = 1;
  move_back.matrix = swf::Matrix::translate(200, 200);
  return MovieBuilder(2000, 2000, 12)
      .add(rectangle(1, 0, 0, 400, 400, swf::SolidFill{{255, 0, 0}}))
      .add(rectangle(2, 0, 0, 400, 400, swf::SolidFill{{0, 0, 255}}))
      .add(place(1, 1, swf::Matrix::translate(1000, 600)))
      .show_frame()
      .add(replace(1, 2))
      .show_frame()
      .show_frame()
      .add(move_back)
      .show_frame()
      .bytes();
}

TEST(Display, FramesShowTheirOwnContentAndUnchangedFramesDrawNothing) {
  const Colour red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  struct Step {
    int at_ms;
    int frame;
    bool dirty;        // before painting
    Colour at_placed;  // box pixel (60, 40): inside the square at (1000, 600)
    Colour at_corner;  // box pixel (20, 20): inside the square at (200, 200)
  };
  const Step steps[] = {
      {0, 0, true, red, black},
      {84, 1, true, blue, black},    // replaced: the blue square stands where the red one stood
      {167, 2, false, blue, black},  // nothing changed
      {250, 3, true, black, red},
      {334, 0, true, red, black},  // the loop shows the first frame's content again
      {417, 1, true, blue, black},
  };
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(replacing_movie()), sink);
  Canvas canvas(100, 100);
  for (const Step& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.at_ms) + " ms");
    player.control->advance(runtime::Time(milliseconds(step.at_ms)));
    ASSERT_EQ(player->frame(), step.frame);
    EXPECT_EQ(player.control->dirty(), step.dirty);
    const std::size_t renders_before = player->renders();
    canvas.paint(*player.control);
    EXPECT_EQ(player->renders(), renders_before + (step.dirty ? 1 : 0));
    EXPECT_FALSE(player.control->dirty());
    EXPECT_TRUE(near(canvas.pixel(60, 40), step.at_placed)) << to_string(canvas.pixel(60, 40));
    EXPECT_TRUE(near(canvas.pixel(20, 20), step.at_corner)) << to_string(canvas.pixel(20, 20));
  }
}

TEST(Display, ANewBoxSizeDrawsAfreshAndHidingKeepsTheClock) {
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(replacing_movie()), sink);
  Canvas small(100, 100), large(200, 200);
  small.paint(*player.control);
  EXPECT_EQ(player->renders(), 1u);
  small.paint(*player.control);
  EXPECT_EQ(player->renders(), 1u);  // the same picture again
  large.paint(*player.control);
  EXPECT_EQ(player->renders(), 2u);
  EXPECT_TRUE(near(large.pixel(120, 80), {255, 0, 0}));

  // Hidden, the movie still runs; shown again it shows the frame it reached.
  player.control->set_shown(false);
  player.control->advance(runtime::Time(milliseconds(84)));
  EXPECT_EQ(player->frame(), 1);
  player.control->set_shown(true);
  large.paint(*player.control);
  EXPECT_TRUE(near(large.pixel(120, 80), {0, 0, 255}));
}

}  // namespace
}  // namespace pelkin::player::testing
