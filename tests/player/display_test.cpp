// The display list over the frames: a new character at a depth keeps the placement's matrix,
// looping shows the first frame again, a frame that changes nothing draws nothing, and a look
// shown before is not drawn again.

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
  // In a box of 100 by 100 pixels every look is kept once drawn. At 800 by 800 only the first is:
  // the others are drawn each time they come, into one picture that is not kept.
  const Colour red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  struct Step {
    int at_ms;
    int frame;
    bool dirty;        // before painting
    bool drawn_small;  // a picture of the box drawn for it, at 100 by 100
    bool drawn_large;  // at 800 by 800
    Colour at_placed;  // inside the square at (1000, 600) twips
    Colour at_corner;  // inside the square at (200, 200) twips
  };
  const Step steps[] = {
      {0, 0, true, true, true, red, black},
      {84, 1, true, true, true, blue, black},    // replaced: the blue square stands where the red one stood
      {167, 2, false, false, false, blue, black},  // nothing changed
      {250, 3, true, true, true, black, red},
      {334, 0, true, false, false, red, black},  // the loop shows the first frame's content again
      {417, 1, true, false, true, blue, black},
  };
  for (const int size : {100, 800}) {
    RecordingSink sink;
    TestPlayer player = make_test_player(stored_state(replacing_movie()), sink);
    Canvas canvas(size, size);
    const int scale = size / 100;
    for (const Step& step : steps) {
      SCOPED_TRACE(std::to_string(size) + " pixels, at " + std::to_string(step.at_ms) + " ms");
      player.control->advance(runtime::Time(milliseconds(step.at_ms)));
      ASSERT_EQ(player->frame(), step.frame);
      EXPECT_EQ(player.control->dirty(), step.dirty);
      const std::size_t renders_before = player->renders();
      canvas.paint(*player.control);
      const bool drawn = size == 100 ? step.drawn_small : step.drawn_large;
      EXPECT_EQ(player->renders(), renders_before + (drawn ? 1 : 0));
      EXPECT_FALSE(player.control->dirty());
      const Colour placed = canvas.pixel(60 * scale, 40 * scale), corner = canvas.pixel(20 * scale, 20 * scale);
      EXPECT_TRUE(near(placed, step.at_placed)) << to_string(placed);
      EXPECT_TRUE(near(corner, step.at_corner)) << to_string(corner);
    }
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
  // Hidden, it let its pictures go: the first frame's look is drawn again when it comes back.
  const std::size_t renders_before = player->renders();
  player.control->advance(runtime::Time(milliseconds(334)));
  large.paint(*player.control);
  EXPECT_EQ(player->renders(), renders_before + 1);
  EXPECT_TRUE(near(large.pixel(120, 80), {255, 0, 0}));
}

}  // namespace
}  // namespace pelkin::player::testing
