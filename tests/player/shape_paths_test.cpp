// Shape records to outlines: runs under fill style 0 reversed, runs linked into closed contours
// whatever order they come in, an edge between two fills counted for both.

#include "player/shape_paths.h"

#include <gtest/gtest.h>

namespace pelkin::player {
namespace {

using swf::Point;
using swf::StraightEdge;
using swf::StyleChange;

StyleChange move(swf::Twips x, swf::Twips y, std::optional<std::uint32_t> fill0,
                 std::optional<std::uint32_t> fill1) {
  StyleChange change;
  change.move_to = Point{x, y};
  change.fill_style0 = fill0;
  change.fill_style1 = fill1;
  return change;
}

PathEdge line(swf::Twips x, swf::Twips y) { return {false, {}, {x, y}}; }

// The clockwise square (0,0) (100,0) (100,100) (0,100).
const Contour kClockwise{{0, 0}, {line(100, 0), line(100, 100), line(0, 100), line(0, 0)}};

TEST(ShapePaths, LinksRunsIntoClosedContoursWithTheFillOnTheRight) {
  struct Case {
    const char* name;
    std::vector<swf::ShapeRecord> records;
    std::vector<StylePath> fills;
  };
  const Case cases[] = {
      {"clockwise, fill style 1",
       {move(0, 0, std::nullopt, 1), StraightEdge{100, 0}, StraightEdge{0, 100}, StraightEdge{-100, 0},
        StraightEdge{0, -100}},
       {{1, {kClockwise}}}},
      // Drawn anticlockwise with the fill on the left: reversed, the same clockwise square.
      {"anticlockwise, fill style 0",
       {move(0, 0, 1, std::nullopt), StraightEdge{0, 100}, StraightEdge{100, 0}, StraightEdge{0, -100},
        StraightEdge{-100, 0}},
       {{1, {kClockwise}}}},
      // Two runs in the wrong order: the second half first, joined at (100,100).
      {"runs out of order",
       {move(100, 100, std::nullopt, 1), StraightEdge{-100, 0}, StraightEdge{0, -100},
        move(0, 0, std::nullopt, 1), StraightEdge{100, 0}, StraightEdge{0, 100}},
       {{1, {{{100, 100}, {line(0, 100), line(0, 0), line(100, 0), line(100, 100)}}}}}},
      // The middle edge of two squares side by side, drawn downwards: the left square lies on
      // its right (style 1), the right square on its left (style 2).
      {"shared edge",
       {move(100, 0, 2, 1), StraightEdge{0, 100}, move(100, 100, 0, 1), StraightEdge{-100, 0},
        StraightEdge{0, -100}, StraightEdge{100, 0}, move(100, 0, 0, 2), StraightEdge{100, 0},
        StraightEdge{0, 100}, StraightEdge{-100, 0}},
       {{1, {{{100, 0}, {line(100, 100), line(0, 100), line(0, 0), line(100, 0)}}}},
        {2, {{{100, 100}, {line(100, 0), line(200, 0), line(200, 100), line(100, 100)}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShapePaths paths = build_shape_paths(c.records);
    EXPECT_TRUE(paths.strokes.empty());
    EXPECT_EQ(paths.fills, c.fills);
  }
}

TEST(ShapePaths, CurvesKeepTheirControlPointWhenReversed) {
  // A lens: a curve over (50,-50) from (0,0) to (100,0) and a curve back under (50,50), fill 0.
  const std::vector<swf::ShapeRecord> records = {
      move(0, 0, 1, std::nullopt), swf::CurvedEdge{50, -50, 50, 50}, swf::CurvedEdge{-50, 50, -50, -50}};
  const ShapePaths paths = build_shape_paths(records);
  ASSERT_EQ(paths.fills.size(), 1u);
  const std::vector<Contour> want = {
      {{0, 0}, {{true, {50, 50}, {100, 0}}, {true, {50, -50}, {0, 0}}}},
  };
  EXPECT_EQ(paths.fills[0].contours, want);
}

TEST(ShapePaths, LinesStayOpenRunsAsDrawn) {
  StyleChange start;
  start.move_to = Point{10, 10};
  start.line_style = 1;
  const ShapePaths paths = build_shape_paths({start, StraightEdge{20, 0}, StraightEdge{0, 20}});
  EXPECT_TRUE(paths.fills.empty());
  ASSERT_EQ(paths.strokes.size(), 1u);
  EXPECT_EQ(paths.strokes[0].contours, (std::vector<Contour>{{{10, 10}, {line(30, 10), line(30, 30)}}}));
}

}  // namespace
}  // namespace pelkin::player
