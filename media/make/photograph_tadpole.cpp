// The tadpole of the photograph: its body shape and how it is painted over the water. Seen from
// above: a round, glossy, almost black head and body, lit from the upper left, narrowing into a
// long, thin tail whose fin is translucent at its edges.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "media/make/photograph.h"

namespace pelkin::make {
namespace tadpole {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHeadHalfLength = 33;  // the head is an oval this long in front of its widest
constexpr double kHeadHalfWidth = 26;
constexpr double kTailRoot = 10;              // half-width where the tail begins
constexpr double kHeading = -16 * kPi / 180;  // the snout points up and to the right
constexpr PhotoPoint kSnout{548, 262};

PhotoPoint heading() {
  return {std::cos(kHeading), std::sin(kHeading)};
}
PhotoPoint across() {
  return {-std::sin(kHeading), std::cos(kHeading)};
}

}  // namespace

double half_width(double u) {
  if (u <= 0 || u >= kLength) return 0;
  if (u < kHeadHalfLength) {
    const double t = (kHeadHalfLength - u) / kHeadHalfLength;
    return kHeadHalfWidth * std::sqrt(1 - t * t);
  }
  if (u < kHeadEnd) {
    const double t = (u - kHeadHalfLength) / (kHeadEnd - kHeadHalfLength);
    return kTailRoot + (kHeadHalfWidth - kTailRoot) * (1 + std::cos(kPi * std::pow(t, 1.5))) / 2;
  }
  const double t = (u - kHeadEnd) / (kLength - kHeadEnd);
  return std::pow(1 - t, 0.85) * (kTailRoot + 11 * std::sin(kPi * t));
}

double spine_offset(double u) {
  constexpr double kBendFrom = 44;
  if (u <= kBendFrom) return 0;
  const double t = (u - kBendFrom) / (kLength - kBendFrom);
  // The tail sweeps round to one side in a gentle arc, with a ripple of its swimming stroke.
  return 32 * t * t + 5 * std::sin(1.6 * kPi * t) * t;
}

PhotoPoint to_photo(double u, double v) {
  const PhotoPoint h = heading(), n = across();
  const double side = v + spine_offset(u);
  return {kSnout.x - u * h.x + side * n.x, kSnout.y - u * h.y + side * n.y};
}

PhotoPoint head_centre() {
  return to_photo(kHeadHalfLength + 4, 0);
}

}  // namespace tadpole

TadpoleOutline tadpole_outline(double inset, double width_scale, double fin_trim) {
  using namespace tadpole;
  // Stations along the spine: close together round the snout, wider apart down the tail.
  std::vector<double> stations;
  for (int i = 1; i <= 6; ++i) {
    stations.push_back(kHeadHalfLength * (1 - std::cos(i * std::numbers::pi / 12)));
  }
  for (double u = kHeadHalfLength + 6; u < kHeadEnd; u += 6) stations.push_back(u);
  for (double u = kHeadEnd; u < kLength - 6; u += 10) stations.push_back(u);
  const double tip_u = kLength - 2 * inset;
  const auto width = [&](double u) {
    const double into_tail = std::clamp((u - kHeadEnd + 10) / 30, 0.0, 1.0);
    return std::max(half_width(u) * width_scale * (1 - fin_trim * into_tail) - inset, 0.4);
  };

  TadpoleOutline out;
  out.points.push_back(to_photo(inset, 0));
  for (double u : stations) {
    if (u > inset && u < tip_u) out.points.push_back(to_photo(u, -width(u)));
  }
  out.tip = out.points.size();
  out.points.push_back(to_photo(tip_u, 0));
  for (auto it = stations.rbegin(); it != stations.rend(); ++it) {
    if (*it > inset && *it < tip_u) out.points.push_back(to_photo(*it, width(*it)));
  }
  return out;
}

void outline_path(cairo_t* cr, const TadpoleOutline& outline) {
  const auto& p = outline.points;
  const std::size_t n = p.size();
  const auto mid = [&](std::size_t i) {
    const PhotoPoint& a = p[i % n];
    const PhotoPoint& b = p[(i + 1) % n];
    return PhotoPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
  };
  PhotoPoint at = mid(0);
  cairo_move_to(cr, at.x, at.y);
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = k % n;
    const PhotoPoint end = mid(i);
    if (i == outline.tip) {
      cairo_line_to(cr, p[i].x, p[i].y);
      cairo_line_to(cr, end.x, end.y);
    } else {
      // The quadratic through the control point, raised to the cubic cairo draws.
      const PhotoPoint c = p[i];
      cairo_curve_to(cr, at.x + 2.0 / 3 * (c.x - at.x), at.y + 2.0 / 3 * (c.y - at.y),
                     end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y), end.x, end.y);
    }
    at = end;
  }
  cairo_close_path(cr);
}

namespace {

// A soft round spot: a radial gradient from `alpha` at its centre to nothing at its rim, drawn
// squashed to an ellipse turned by `angle`.
void soft_spot(cairo_t* cr, PhotoPoint at, double rx, double ry, double angle, double r, double g, double b,
               double alpha) {
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* spot = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(spot, 0, r, g, b, alpha);
  cairo_pattern_add_color_stop_rgba(spot, 0.45, r, g, b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(spot, 1, r, g, b, 0);
  cairo_set_source(cr, spot);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(spot);
  cairo_restore(cr);
}

// A small fixed-seed generator for the skin's flecks.
struct Flecks {
  std::uint32_t state = 0x2545F491u;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / double(0x1000000);
  }
};

// Three passes of a box blur over an 8-bit mask, close to a Gaussian of the given radius.
void blur_mask(cairo_surface_t* mask, int radius) {
  cairo_surface_flush(mask);
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  std::vector<float> a(static_cast<std::size_t>(w) * h), b(a.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = data[y * stride + x];
  }
  const auto pass = [&](const std::vector<float>& from, std::vector<float>& to, int step, int count,
                        int lines, int line_step) {
    for (int line = 0; line < lines; ++line) {
      const std::size_t base = static_cast<std::size_t>(line) * line_step;
      for (int i = 0; i < count; ++i) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int j = std::clamp(i + k, 0, count - 1);
          sum += from[base + static_cast<std::size_t>(j) * step];
        }
        to[base + static_cast<std::size_t>(i) * step] = sum / static_cast<float>(2 * radius + 1);
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    pass(a, b, 1, w, h, w);
    pass(b, a, w, h, w, 1);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      data[y * stride + x] = static_cast<unsigned char>(std::lround(a[static_cast<std::size_t>(y) * w + x]));
    }
  }
  cairo_surface_mark_dirty(mask);
}

}  // namespace

void paint_tadpole(cairo_t* cr) {
  using namespace tadpole;
  constexpr double kPi = std::numbers::pi;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);

  // Its soft shadow on the bottom, below and to the right of it (the light comes from the upper
  // left).
  {
    cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_A8, kPhotoWidth, kPhotoHeight);
    cairo_t* s = cairo_create(shadow);
    cairo_translate(s, 9, 12);
    outline_path(s, tadpole_outline(0, 1.1));
    cairo_fill(s);
    cairo_destroy(s);
    blur_mask(shadow, 5);
    cairo_set_source_rgba(cr, 0.04, 0.05, 0.02, 0.5);
    cairo_mask_surface(cr, shadow, 0, 0);
    cairo_surface_destroy(shadow);
  }

  // The tail fin: layers laid from the edge inwards, so the edge lets the water through and the
  // middle is almost opaque.
  for (int layer = 0; layer < 8; ++layer) {
    outline_path(cr, tadpole_outline(layer * 0.9));
    cairo_set_source_rgba(cr, 0.2, 0.18, 0.13, 0.16 + 0.03 * layer);
    cairo_fill(cr);
  }
  // The tail's muscle: a dark band along the spine, soft at its sides.
  for (int layer = 0; layer < 3; ++layer) {
    outline_path(cr, tadpole_outline(0, 0.42 - 0.06 * layer));
    cairo_set_source_rgba(cr, 0.05, 0.045, 0.035, 0.45 + 0.2 * layer);
    cairo_fill(cr);
  }

  // Head and body: opaque, darkest at the rim, a dull brown where the light falls.
  const PhotoPoint centre = head_centre();
  const double heading = std::atan2(to_photo(0, 0).y - centre.y, to_photo(0, 0).x - centre.x);
  cairo_save(cr);
  outline_path(cr, tadpole_outline(1.2));
  cairo_clip(cr);
  {
    const PhotoPoint lit = to_photo(26, -10);
    cairo_pattern_t* body = cairo_pattern_create_radial(lit.x, lit.y, 2, centre.x, centre.y, 48);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.17, 0.14, 0.1);
    cairo_pattern_add_color_stop_rgb(body, 0.35, 0.09, 0.075, 0.058);
    cairo_pattern_add_color_stop_rgb(body, 0.75, 0.055, 0.048, 0.038);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.03, 0.028, 0.024);
    // Only the head and body take it, fading out where the body has narrowed into the tail.
    const PhotoPoint from = to_photo(kHeadEnd - 16, 0), to = to_photo(kHeadEnd + 6, 0);
    cairo_pattern_t* fade = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, body);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_pattern_destroy(body);
  }
  // Flecks of gold in the skin.
  Flecks flecks;
  for (int i = 0; i < 70; ++i) {
    const double u = 6 + flecks.next() * (kHeadEnd - 4);
    const double w = half_width(u) * 0.85;
    const double v = (flecks.next() * 2 - 1) * w;
    const double size = 0.5 + flecks.next() * 0.9;
    soft_spot(cr, to_photo(u, v), size, size, 0, 0.55, 0.45, 0.25, 0.18 + 0.2 * flecks.next());
  }
  // The eyes, at the sides of the head near the front, each with a tiny catch-light.
  for (double side : {-1.0, 1.0}) {
    const PhotoPoint eye = to_photo(14, side * 16.5);
    soft_spot(cr, eye, 4.6, 4.0, heading, 0.0, 0.0, 0.0, 0.85);
    const PhotoPoint glint = {eye.x - 1.2, eye.y - 1.4};
    soft_spot(cr, glint, 1.1, 1.1, 0, 1.0, 1.0, 0.95, 0.9);
  }
  // A broad, faint sheen along the back and the sharp glints of the wet skin, where the light
  // from the upper left strikes the dome of the head.
  soft_spot(cr, to_photo(35, -7), 28, 10, heading - 0.25, 0.8, 0.82, 0.8, 0.16);
  soft_spot(cr, to_photo(24, -11), 9.5, 4.0, heading - 0.5, 1.0, 1.0, 0.97, 1.0);
  soft_spot(cr, to_photo(36, -13), 3.3, 1.8, heading - 0.3, 1.0, 1.0, 0.97, 0.85);
  soft_spot(cr, to_photo(10, -8), 2.4, 1.6, heading - 0.6, 1.0, 1.0, 0.97, 0.8);
  soft_spot(cr, to_photo(53, -9), 5.5, 1.9, heading - 0.1, 0.9, 0.92, 0.9, 0.45);
  cairo_restore(cr);

  // A thin light line along the upper edge of the tail where the fin catches the light.
  cairo_save(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double u = kHeadEnd + 4; u < kLength - 24; u += 1) {
    const PhotoPoint a = to_photo(u, -half_width(u) * 0.35);
    const PhotoPoint b = to_photo(u + 1, -half_width(u + 1) * 0.35);
    const double fade = std::sin(kPi * (u - kHeadEnd) / (kLength - kHeadEnd));
    cairo_set_source_rgba(cr, 0.75, 0.72, 0.6, 0.22 * fade);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_restore(cr);
}

}  // namespace pelkin::make
