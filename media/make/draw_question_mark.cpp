// The question mark of question_mark_spin: a light-blue question mark cut from a thick slab, on
// black, turning once about its upright axis. Picture 1 faces the viewer; pictures 2 to 12 turn
// it on by 30 degrees each, so that it stands edge-on in pictures 4 and 10 and shows its back,
// mirrored, between them.
//
// Each picture is rendered solid-geometry style: the mark's outline is a distance field (a thick
// stroke along the hook and stem, and a round dot), the slab is that outline pushed back by a
// fixed depth, and every pixel casts a ray into the turned slab (seen a little from above, so
// the tops of the strokes show even face-on). Where it hits, the surface's slope against a light
// from the upper left picks one of a few flat tones.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "media/make/draw_animals_kit.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 67;
constexpr int kPictures = 12;
constexpr double kStepDeg = 30;

// The mark's own units are picture pixels; its upright axis stands on the picture's middle.
constexpr double kAxisX = kWidth / 2.0;
constexpr double kAxisY = kHeight / 2.0;
constexpr double kHalfStroke = 5.5;
constexpr double kHalfDepth = 5.5;
constexpr double kPitchDeg = -20;  // seen from a little above

constexpr Rgba kBlack{0, 0, 0, 255};
// Face tones, lit to dim, and a gloss along the face's upper left edge.
constexpr std::array<Rgba, 3> kFace{{{200, 236, 255, 255}, {158, 214, 252, 255}, {122, 186, 244, 255}}};
constexpr Rgba kGloss{240, 250, 255, 255};
// Side tones, lit to dark.
constexpr std::array<Rgba, 3> kSide{{{82, 148, 228, 255}, {50, 106, 198, 255}, {28, 66, 148, 255}}};

struct Vec {
  double x = 0, y = 0, z = 0;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec unit(Vec v) {
  const double n = std::sqrt(dot(v, v));
  return {v.x / n, v.y / n, v.z / n};
}

// The light comes from the upper left, in front (view space: x right, y down, z to the viewer).
const Vec kLight = unit({-0.45, -0.45, 0.77});

// How bright a surface of outward normal `n` looks: half from facing the viewer, half from
// facing the light, so that the face is brightest when it faces the viewer.
double brightness(Vec n) { return 0.5 * n.z + 0.5 * dot(n, kLight); }

// The mark's outline in its own plane, u to the right, v down, as a signed distance sampled on
// a fine grid: negative inside.
class Outline {
 public:
  Outline() : cells_(static_cast<std::size_t>(kCols) * kRows) {
    std::vector<std::array<double, 2>> spine;
    // The hook: round over the top from the left, then down into the stem.
    for (double a = 168; a <= 420; a += 4) {
      const double r = a * M_PI / 180;
      spine.push_back({13 * std::cos(r), -12 + 13 * std::sin(r)});
    }
    const std::array<double, 2> from = spine.back(), ctl{0.5, 1.0}, to{0.0, 7.0};
    for (int i = 1; i <= 8; ++i) {
      const double t = i / 8.0;
      spine.push_back({(1 - t) * (1 - t) * from[0] + 2 * (1 - t) * t * ctl[0] + t * t * to[0],
                       (1 - t) * (1 - t) * from[1] + 2 * (1 - t) * t * ctl[1] + t * t * to[1]});
    }
    spine.push_back({0.0, 12.0});
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const double u = kU0 + (col + 0.5) / kRes, v = kV0 + (row + 0.5) / kRes;
        double d = std::hypot(u, v - 24.5) - 6.3;  // the dot
        for (std::size_t i = 1; i < spine.size(); ++i) {
          d = std::min(d, segment_distance(u, v, spine[i - 1], spine[i]) - kHalfStroke);
        }
        cells_[static_cast<std::size_t>(row) * kCols + col] = d;
      }
    }
  }

  double distance(double u, double v) const {
    const int col = static_cast<int>(std::floor((u - kU0) * kRes));
    const int row = static_cast<int>(std::floor((v - kV0) * kRes));
    if (col < 0 || row < 0 || col >= kCols || row >= kRows) return 1e9;
    return cells_[static_cast<std::size_t>(row) * kCols + col];
  }

  // The outward direction of the outline near (u, v).
  std::array<double, 2> normal(double u, double v) const {
    const double h = 0.5;
    const double du = distance(u + h, v) - distance(u - h, v);
    const double dv = distance(u, v + h) - distance(u, v - h);
    const double n = std::hypot(du, dv);
    if (n == 0) return {0, 0};
    return {du / n, dv / n};
  }

 private:
  static constexpr double kRes = 4;  // grid cells per pixel
  static constexpr double kU0 = -26, kV0 = -36;
  static constexpr int kCols = 52 * 4, kRows = 72 * 4;

  static double segment_distance(double u, double v, std::array<double, 2> a, std::array<double, 2> b) {
    const double bx = b[0] - a[0], by = b[1] - a[1];
    const double len2 = bx * bx + by * by;
    double t = len2 == 0 ? 0 : ((u - a[0]) * bx + (v - a[1]) * by) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(u - a[0] - t * bx, v - a[1] - t * by);
  }

  std::vector<double> cells_;
};

// View space from the mark's own space (u, v, w with w towards the viewer when unturned): turned
// by `turn` about the upright axis, then tipped by the pitch about the horizontal one.
struct View {
  double ct, st, cp, sp;
  explicit View(double turn_deg)
      : ct(std::cos(turn_deg * M_PI / 180)),
        st(std::sin(turn_deg * M_PI / 180)),
        cp(std::cos(kPitchDeg * M_PI / 180)),
        sp(std::sin(kPitchDeg * M_PI / 180)) {}

  Vec to_view(Vec p) const {
    const Vec turned{p.x * ct + p.z * st, p.y, -p.x * st + p.z * ct};
    return {turned.x, turned.y * cp - turned.z * sp, turned.y * sp + turned.z * cp};
  }
  Vec to_mark(Vec q) const {
    const Vec untipped{q.x, q.y * cp + q.z * sp, -q.y * sp + q.z * cp};
    return {untipped.x * ct - untipped.z * st, untipped.y, untipped.x * st + untipped.z * ct};
  }
};

Rgba shade(const std::array<Rgba, 3>& tones, double light, double lit, double mid) {
  if (light >= lit) return tones[0];
  if (light >= mid) return tones[1];
  return tones[2];
}

// What the ray through the pixel centre (x, y), in view space, meets first.
Rgba trace(const Outline& outline, const View& view, double x, double y) {
  constexpr double kReach = 40, kStep = 0.125;
  bool was_face_side = false;  // the previous sample lay beyond a face, inside the outline
  for (double s = kReach; s >= -kReach; s -= kStep) {
    const Vec p = view.to_mark({x, y, s});
    const double d = outline.distance(p.x, p.y);
    const bool inside_outline = d <= 0;
    if (inside_outline && std::abs(p.z) <= kHalfDepth) {
      if (was_face_side) {
        const Vec n = view.to_view({0, 0, p.z > 0 ? 1.0 : -1.0});
        // Gloss: a thin band inside the face's upper left edge, where the edge faces the light.
        const auto edge = outline.normal(p.x, p.y);
        const double facing = -0.6 * edge[0] - 0.8 * edge[1];
        if (d > -2.2 && d < -1.0 && facing > 0.55 && brightness(n) > 0.6) return kGloss;
        return shade(kFace, brightness(n), 0.65, 0.4);
      }
      const auto edge = outline.normal(p.x, p.y);
      const Vec n = view.to_view({edge[0], edge[1], 0});
      return shade(kSide, brightness(n), 0.6, 0.3);
    }
    was_face_side = inside_outline;
  }
  return kBlack;
}

IndexedImage draw_turned(const Outline& outline, double turn_deg) {
  kit::Canvas canvas(kWidth, kHeight, kBlack);
  const View view(turn_deg);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px)
      canvas.set(px, py, trace(outline, view, px + 0.5 - kAxisX, py + 0.5 - kAxisY));
  }
  return canvas.indexed(true);
}

}  // namespace

std::vector<IndexedImage> draw_question_mark_spin() {
  const Outline outline;
  std::vector<IndexedImage> pictures;
  for (int i = 0; i < kPictures; ++i) pictures.push_back(draw_turned(outline, i * kStepDeg));
  return pictures;
}

}  // namespace pelkin::make
