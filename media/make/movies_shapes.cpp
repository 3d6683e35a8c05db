/*
 * Builds SWF shapes filled with a bitmap: a rectangle placed at a given corner, and a cut-out
 * whose outline comes from a list of path operations. Each shape sets its single fill style in one
 * style change at the start. Every edge record stores deltas from the previous pen position, so
 * the pen is tracked through the path.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "media/make/movies_parts.h"

namespace pelkin::make {
namespace {

// Grows [lo, hi] to hold the point v.
void extend_point(int v, int& lo, int& hi) {
  lo = std::min(lo, v);
  hi = std::max(hi, v);
}

}  // namespace

// Rounds to the nearest 1/65536, the step of a 16.16 fixed-point number: 84.633 times 65536 is
// 5546508.29, so it becomes 5546508 / 65536.
double to_fixed(double value) { return std::round(value * 65536.0) / 65536.0; }

swf::DefineShape picture_rectangle(std::uint16_t id, std::uint16_t bitmap_id, int width_px, int height_px,
                                   swf::Twips x, swf::Twips y, double twips_per_pixel) {
  // Pixel sizes become twips rounded to the nearest whole one: 30 pixels at 84.633 make 2538.99,
  // so w is 2539.
  const auto w = static_cast<swf::Twips>(std::lround(width_px * twips_per_pixel));
  const auto h = static_cast<swf::Twips>(std::lround(height_px * twips_per_pixel));
  const double scale = to_fixed(twips_per_pixel);
  swf::DefineShape shape;
  shape.id = id;
  shape.bounds = {x, x + w, y, y + h};
  shape.fill_styles = {swf::BitmapFill{bitmap_id, swf::Matrix{scale, 0, 0, scale, x, y}, false, true}};
  // Down, right, up, left: the picture lies on the left of every edge, so it is fill style 0.
  shape.records = {swf::StyleChange{swf::Point{x, y}, 1u, std::nullopt, std::nullopt},
                   swf::StraightEdge{0, h}, swf::StraightEdge{w, 0}, swf::StraightEdge{0, -h},
                   swf::StraightEdge{-w, 0}};
  return shape;
}

swf::DefineShape cutout_shape(std::uint16_t id, std::uint16_t photo_id, const CutOut& cutout) {
  const FillMatrix& f = cutout.fill;
  swf::DefineShape shape;
  shape.id = id;
  shape.fill_styles = {swf::BitmapFill{
      photo_id, swf::Matrix{to_fixed(f.a), to_fixed(f.b), to_fixed(f.c), to_fixed(f.d), f.tx, f.ty}, true,
      true}};
  // The bounds start inverted so that the first point sets both ends; they are stored only when
  // the outline has at least one op.
  int x_lo = std::numeric_limits<int>::max(), x_hi = std::numeric_limits<int>::min();
  int y_lo = x_lo, y_hi = x_hi;
  int px = 0, py = 0;
  bool first = true;
  for (const PathOp& op : cutout.outline) {
    switch (op.kind) {
      case PathOp::Move: {
        swf::StyleChange change{swf::Point{op.x, op.y}, std::nullopt, std::nullopt, std::nullopt};
        // Only the first move selects fill style 1, the one bitmap fill; later moves leave the
        // style as it is.
        if (first) change.fill_style0 = 1u;
        first = false;
        shape.records.emplace_back(change);
        extend_point(op.x, x_lo, x_hi);
        extend_point(op.y, y_lo, y_hi);
        break;
      }
      case PathOp::Line:
        // A line to the current pen position adds no edge but still counts toward the bounds.
        if (op.x != px || op.y != py) shape.records.emplace_back(swf::StraightEdge{op.x - px, op.y - py});
        extend_point(op.x, x_lo, x_hi);
        extend_point(op.y, y_lo, y_hi);
        break;
      case PathOp::Curve:
        shape.records.emplace_back(swf::CurvedEdge{op.cx - px, op.cy - py, op.x - op.cx, op.y - op.cy});
        // The bounds hold the control point too: the hull of the curve, as authoring tools count it.
        extend_point(op.cx, x_lo, x_hi);
        extend_point(op.cy, y_lo, y_hi);
        extend_point(op.x, x_lo, x_hi);
        extend_point(op.y, y_lo, y_hi);
        break;
    }
    px = op.x;
    py = op.y;
  }
  if (!cutout.outline.empty()) shape.bounds = {x_lo, x_hi, y_lo, y_hi};
  return shape;
}

}  // namespace pelkin::make
