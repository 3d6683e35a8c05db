// The cut-outs of the photograph: the tadpole's outline carried onto a stage by the same turn and
// scale as the photograph, so that filling the outline with the photograph shows the tadpole and
// nothing of the water around it. Each cut-out fills a given box on its stage exactly.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "media/make/drawings.h"
#include "media/make/photograph.h"

namespace pelkin::make {
namespace {

// How far the outline stays inside the tadpole's edge, in photograph pixels, enough that the
// blurred rim of the water never shows; and how much of the tail fin's width it leaves out: the
// fin's faint outer edge, through which the water shows, while the rest of the fin stays.
constexpr double kInset = 1.6;
constexpr double kFinTrim = 0.18;

struct Box {
  int x0, x1, y0, y1;
};

struct Bounds {
  double x0 = std::numeric_limits<double>::max(), x1 = std::numeric_limits<double>::lowest();
  double y0 = std::numeric_limits<double>::max(), y1 = std::numeric_limits<double>::lowest();
  void add(PhotoPoint p) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
};

PhotoPoint turn(PhotoPoint p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

Bounds turned_bounds(const TadpoleOutline& outline, double angle) {
  Bounds b;
  for (const PhotoPoint& p : outline.points) b.add(turn(p, angle));
  return b;
}

// The turn (radians) within [from, to] at which the turned outline's box has the aspect of
// `box`: the box's width over height falls or rises steadily with the turn there, so halving
// the interval finds it.
double turn_for_aspect(const TadpoleOutline& outline, const Box& box, double from, double to) {
  const double want = std::log(double(box.x1 - box.x0) / (box.y1 - box.y0));
  const auto error = [&](double angle) {
    const Bounds b = turned_bounds(outline, angle);
    return std::log((b.x1 - b.x0) / (b.y1 - b.y0)) - want;
  };
  double lo = from, hi = to;
  const double at_lo = error(lo);
  if ((at_lo > 0) == (error(hi) > 0)) {
    throw std::logic_error("tadpole cut-out: no turn between " + std::to_string(from) + " and " +
                           std::to_string(to) + " gives the box's aspect");
  }
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if ((error(mid) > 0) == (at_lo > 0)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

// The outline as path steps: quadratic pieces between the midpoints of the polygon's sides with
// the corners as control points, straight into and out of the tail tip. The control points are
// the polygon's corners, so the box of all the points is the polygon's box.
std::vector<PathOp> to_path(const std::vector<PathOp>& corners, std::size_t tip) {
  const std::size_t n = corners.size();
  const auto mid = [&](std::size_t i) {
    const PathOp& a = corners[i % n];
    const PathOp& b = corners[(i + 1) % n];
    // Rounded the same way wherever it is used, so the path ends exactly where it began.
    return std::pair<int, int>{static_cast<int>(std::floor((a.x + b.x) / 2.0)),
                               static_cast<int>(std::floor((a.y + b.y) / 2.0))};
  };
  std::vector<PathOp> path;
  const auto [sx, sy] = mid(0);
  path.push_back({PathOp::Move, sx, sy});
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = k % n;
    const auto [ex, ey] = mid(i);
    if (i == tip) {
      path.push_back({PathOp::Line, corners[i].x, corners[i].y});
      path.push_back({PathOp::Line, ex, ey});
    } else {
      path.push_back({PathOp::Curve, ex, ey, corners[i].x, corners[i].y});
    }
  }
  return path;
}

// Carries the outline onto the stage: photograph point p goes to (sx, sy) * turn(p) + t, where
// the turn is given and the two scales stretch the turned outline's box onto `box` exactly.
// The photograph's fill takes the same map, except when `fill_scale` is set: then the
// photograph is turned and scaled by exactly that much, and only the outline is stretched (by a
// hair, the tadpole's size in the photograph being chosen to fit) to meet the box.
CutOut carry(const TadpoleOutline& outline, const Box& box, double angle, double fill_scale = 0) {
  const Bounds b = turned_bounds(outline, angle);
  const double sx = (box.x1 - box.x0) / (b.x1 - b.x0);
  const double sy = (box.y1 - box.y0) / (b.y1 - b.y0);
  std::vector<PathOp> corners;
  for (const PhotoPoint& p : outline.points) {
    const PhotoPoint q = turn(p, angle);
    corners.push_back({PathOp::Line, static_cast<int>(std::lround(box.x0 + sx * (q.x - b.x0))),
                       static_cast<int>(std::lround(box.y0 + sy * (q.y - b.y0)))});
  }
  CutOut cut;
  cut.outline = to_path(corners, outline.tip);

  const double c = std::cos(angle), s = std::sin(angle);
  if (fill_scale > 0) {
    // Same centre as the stretched outline, the photograph unstretched.
    const double cx = (box.x0 + box.x1) / 2.0, cy = (box.y0 + box.y1) / 2.0;
    cut.fill = {fill_scale * c,
                fill_scale * s,
                -fill_scale * s,
                fill_scale * c,
                static_cast<int>(std::lround(cx - fill_scale * (b.x0 + b.x1) / 2)),
                static_cast<int>(std::lround(cy - fill_scale * (b.y0 + b.y1) / 2))};
  } else {
    cut.fill = {sx * c,
                sy * s,
                -sx * s,
                sy * c,
                static_cast<int>(std::lround(box.x0 - sx * b.x0)),
                static_cast<int>(std::lround(box.y0 - sy * b.y0))};
  }
  return cut;
}

constexpr double kDegree = std::numbers::pi / 180;

}  // namespace

std::vector<CutOut> tadpole_swim_cutouts() {
  const TadpoleOutline outline = tadpole_outline(kInset, 1, kFinTrim);
  // In the photograph the head points up and to the right at about 16 degrees.
  const Box rising{15, 6575, 2181, 7097};      // head at the lower right, tail up to the upper left
  const Box level{1845, 11700, 2743, 5441};    // larger, almost level across the middle
  const Box falling{6508, 13848, 1657, 6502};  // head at the upper right, tail down to the lower left
  return {carry(outline, rising, turn_for_aspect(outline, rising, 30 * kDegree, 80 * kDegree)),
          carry(outline, level, turn_for_aspect(outline, level, 17 * kDegree, 40 * kDegree)),
          carry(outline, falling, turn_for_aspect(outline, falling, -30 * kDegree, 14 * kDegree))};
}

CutOut tadpole_still_cutout() {
  const TadpoleOutline outline = tadpole_outline(kInset, 1, kFinTrim);
  const Box box{53, 3831, 263, 2376};  // head at the upper right, the tail trailing to the left
  return carry(outline, box, turn_for_aspect(outline, box, -20 * kDegree, 14 * kDegree), 20);
}

}  // namespace pelkin::make
