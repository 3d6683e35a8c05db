#pragma once
// Turning a shape's records into closed outlines per fill style and open strokes per line
// style. The records are an edge soup: an edge carries the fill on its left (fill style 0) and
// on its right (fill style 1). Runs of edges under fill style 0 are reversed, so that every fill
// lies on the right of its outlines, and then linked end to start into closed contours.

#include <cstdint>
#include <vector>

#include "formats/swf/types.h"

namespace pelkin::player {

struct PathEdge {
  bool curved = false;
  swf::Point control;  // curved edges only
  swf::Point to;
  bool operator==(const PathEdge&) const = default;
};

struct Contour {
  swf::Point start;
  std::vector<PathEdge> edges;
  swf::Point end() const { return edges.empty() ? start : edges.back().to; }
  bool closed() const { return end() == start; }
  bool operator==(const Contour&) const = default;
};

// The outlines of one style; `style` is the 1-based index into the shape's fill or line styles.
struct StylePath {
  std::uint32_t style = 0;
  std::vector<Contour> contours;
  bool operator==(const StylePath&) const = default;
};

struct ShapePaths {
  std::vector<StylePath> fills;    // in order of style index; filled even-odd
  std::vector<StylePath> strokes;  // in order of style index; open runs as drawn
};

ShapePaths build_shape_paths(const std::vector<swf::ShapeRecord>& records);

}  // namespace pelkin::player
