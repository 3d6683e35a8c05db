// Picture smoothing by the Quality setting: at "High" a movie's pictures are smoothed while its
// timeline stands still (held, one frame, stopped on its last frame) and drawn from the nearest
// picture pixel while it plays; a change between the two draws the box again.

#include <gtest/gtest.h>

#include <string>

#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

using std::chrono::milliseconds;

const Colour kRed{255, 0, 0};
const Colour kBlue{0, 0, 255};

// A 4 by 4 red and blue checkerboard at 200 twips a picture pixel on a 2000-twip stage: in a
// 100-pixel box each picture pixel covers 10 by 10 box pixels, the picture box pixels 0 to 39.
// The shape's edges lie on box pixel edges, so nothing but the picture colours the picture's
// box pixels unless the picture is smoothed. `frames` frames all show it.
Bytes checker_movie(int frames) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) indices.push_back(static_cast<std::uint8_t>((x + y) % 2));
  }
  return MovieBuilder(2000, 2000, 12)
      .add(picture(1, 4, 4, {kRed, kBlue}, indices))
      .add(rectangle(2, 0, 0, 800, 800, picture_fill(1, 0, 0, 200)))
      .add(place(1, 2))
      .show_frame(frames)
      .bytes();
}

// Box pixels of the picture that are neither of its table's colours: blends of smoothing.
int blended_pixels(const Canvas& canvas) {
  int blended = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const Colour c = canvas.pixel(x, y);
      blended += near(c, kRed, 1) || near(c, kBlue, 1) ? 0 : 1;
    }
  }
  return blended;
}

// With smoothing, each of the six inner boundaries of the picture blends a band of box pixels.
void expect_smoothed(const Canvas& canvas, bool smoothed) {
  const int blended = blended_pixels(canvas);
  if (smoothed) {
    EXPECT_GT(blended, 400) << "blended colours inside the picture";
  } else {
    EXPECT_EQ(blended, 0) << "only the picture's own colours";
  }
}

formats::PlayerState settings(bool play, bool loop, const char* quality) {
  formats::PlayerState s;
  s.play = play;
  s.loop = loop;
  s.quality = quality;
  return s;
}

TEST(Smoothing, PicturesAreSmoothedOnlyWhileTheTimelineStandsStill) {
  struct Case {
    const char* name;
    int frames;
    formats::PlayerState settings;
    int advance_ms;  // how long the movie runs before it is painted
    bool smoothed;
  };
  const Case cases[] = {
      {"playing", 2, settings(true, true, "High"), 100, false},
      {"playing, before its first frame time", 2, settings(true, true, "High"), 0, false},
      {"held", 2, settings(false, true, "High"), 100, true},
      {"one frame", 1, settings(true, true, "High"), 100, true},
      {"stopped on its last frame", 3, settings(true, false, "High"), 500, true},
      {"playing at AutoHigh", 2, settings(true, true, "AutoHigh"), 100, false},
      {"playing at Best", 2, settings(true, true, "Best"), 100, true},
      {"held at Medium", 2, settings(false, true, "Medium"), 100, false},
      {"held at Low", 2, settings(false, true, "Low"), 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    TestPlayer player = make_test_player(stored_state(checker_movie(c.frames), c.settings), sink);
    player.control->advance(runtime::Time(milliseconds(c.advance_ms)));
    Canvas canvas(100, 100);
    canvas.paint(*player.control);
    expect_smoothed(canvas, c.smoothed);
    // Beside the picture: the stage's black.
    EXPECT_EQ(canvas.pixel(60, 60), (Colour{0, 0, 0}));
  }
}

TEST(Smoothing, StartingAndStoppingDrawsTheBoxAgainWithTheOtherFilter) {
  // Three frames, no loop, held: started, it plays two frames on and stops on the last one.
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(checker_movie(3), settings(false, false, "High")), sink);
  Canvas canvas(100, 100);
  canvas.paint(*player.control);
  canvas.save("smoothing_held");
  expect_smoothed(canvas, true);
  EXPECT_FALSE(player.control->dirty());

  struct Step {
    int at_ms;
    bool start;  // set Playing True first
    int frame;
    bool dirty;
    bool drawn;  // a picture drawn for it: the held, smoothed one is kept from the start
    bool smoothed;
  };
  const Step steps[] = {
      {0, true, 0, true, true, false},     // started: the same frame, drawn again unsmoothed
      {84, false, 1, false, false, false},  // the second frame looks like the first
      {167, false, 2, true, false, true},   // stopped on the last frame: smoothed again
      {1000, false, 2, false, false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("at " + std::to_string(step.at_ms) + " ms");
    if (step.start) player.control->set_property("Playing", true);
    player.control->advance(runtime::Time(milliseconds(step.at_ms)));
    EXPECT_EQ(player->frame(), step.frame);
    EXPECT_EQ(player.control->dirty(), step.dirty);
    const std::size_t renders_before = player->renders();
    canvas.paint(*player.control);
    EXPECT_EQ(player->renders(), renders_before + (step.drawn ? 1 : 0));
    expect_smoothed(canvas, step.smoothed);
  }
  canvas.save("smoothing_stopped");
}

}  // namespace
}  // namespace pelkin::player::testing
