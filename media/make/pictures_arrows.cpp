// The green arrows that the child clicks to go on, each a bevelled arrow with the word "NEXT"
// on it in dark green. Each arrow fills only the lower right part of its picture.

#include <cmath>
#include <vector>

#include "media/make/pictures.h"
#include "media/make/pictures_canvas.h"

namespace pelkin::make {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

constexpr std::uint32_t kFaceTop = 0x62D24C, kFaceBottom = 0x2C9E2A;
constexpr std::uint32_t kLit = 0xC4F7AC, kShaded = 0x0F5A12, kEdge = 0x0A3A0C;
constexpr std::uint32_t kLetters = 0x0B440D, kLetterLight = 0x9BE888;
constexpr double kBevel = 3.2;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double v = (a >> shift & 0xFF) * (1 - t) + (b >> shift & 0xFF) * t;
    return static_cast<std::uint32_t>(std::lround(v)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// The corners of the polygon moved inwards by `inset` along both of their edges. The outline
// runs clockwise on the screen, so the inside lies to the right of each edge.
std::vector<Point> inset_polygon(const std::vector<Point>& p, double inset) {
  const std::size_t n = p.size();
  std::vector<Point> out;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    auto normal = [](Point from, Point to) {
      const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
      return Point{-dy / len, dx / len};
    };
    const Point n1 = normal(a, b), n2 = normal(b, c);
    // Where the two edges, each moved inwards, cross.
    const Point p1{a.x + n1.x * inset, a.y + n1.y * inset}, p2{b.x + n2.x * inset, b.y + n2.y * inset};
    const Point d1{b.x - a.x, b.y - a.y}, d2{c.x - b.x, c.y - b.y};
    const double den = d1.x * d2.y - d1.y * d2.x;
    const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / den;
    out.push_back({p1.x + d1.x * t, p1.y + d1.y * t});
  }
  return out;
}

void polygon_path(cairo_t* cr, const std::vector<Point>& p) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

// The arrow: a face with a gradient from top to bottom, and a bevel on every edge lit from the
// upper left.
void draw_arrow_body(cairo_t* cr, const std::vector<Point>& outline, double top, double bottom) {
  const std::vector<Point> inner = inset_polygon(outline, kBevel);
  const std::size_t n = outline.size();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  polygon_path(cr, outline);
  set_rgb(cr, kEdge);
  cairo_fill(cr);
  const std::vector<Point> edge = inset_polygon(outline, 0.9);
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = edge[i], b = edge[(i + 1) % n];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = (b.y - a.y) / len, ny = -(b.x - a.x) / len;  // outwards
    const double light = (nx * -0.6 + ny * -0.8);                   // towards the upper left
    const std::uint32_t colour = light >= 0 ? mix(kFaceTop, kLit, 0.35 + 0.65 * light)
                                            : mix(kFaceBottom, kShaded, 0.35 + 0.65 * -light);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, inner[(i + 1) % n].x, inner[(i + 1) % n].y);
    cairo_line_to(cr, inner[i].x, inner[i].y);
    cairo_close_path(cr);
    set_rgb(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.4);  // closes hairline gaps between neighbouring bevels
    cairo_stroke(cr);
  }
  cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, bottom);
  add_stop(face, 0, kFaceTop);
  add_stop(face, 1, kFaceBottom);
  polygon_path(cr, inner);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
}

// "NEXT" in block capitals 33 pixels long and `height` high, drawn from the current origin
// along x, the letters' tops towards y = 0. Strokes of 2 pixels on whole pixels stay crisp
// under the quarter turns and mirrors the arrows use.
void draw_next(cairo_t* cr, double height) {
  struct Letter {
    double width;
    std::vector<std::vector<Point>> strokes;  // in units of the letter's box
  };
  const Letter letters[] = {
      {7, {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}}},
      {6, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5}, {0.85, 0.5}}}},
      {7, {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}},
      {7, {{{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1}}}},
  };
  const double stroke = 2, gap = 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, 2);
  for (int pass = 0; pass < 2; ++pass) {
    double left = 0;
    for (const Letter& l : letters) {
      // Stroke centres lie one half stroke inside the letter's box.
      const double x0 = left + stroke / 2, w = l.width - stroke, y0 = stroke / 2, h = height - stroke;
      for (const auto& s : l.strokes) {
        // A pale shadow one pixel lower right first, then the letter: it reads as pressed in.
        const double off = pass == 0 ? 0.8 : 0;
        cairo_move_to(cr, x0 + s[0].x * w + off, y0 + s[0].y * h + off);
        for (std::size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, x0 + s[i].x * w + off, y0 + s[i].y * h + off);
      }
      left += l.width + gap;
    }
    set_rgb(cr, pass == 0 ? kLetterLight : kLetters, pass == 0 ? 0.55 : 1.0);
    cairo_set_line_width(cr, stroke * (pass == 0 ? 0.6 : 1.0));
    cairo_stroke(cr);
  }
}

}  // namespace

formats::Bitmap draw_next_arrow_right() {
  PictureCanvas canvas("next_arrow_right", 124, 97);
  cairo_t* cr = canvas.cr();
  draw_arrow_body(cr, {{58, 61}, {91, 61}, {91, 49.6}, {120.6, 73}, {91, 96.4}, {91, 85}, {58, 85}}, 50, 96);
  // The word is mirrored: drawn from right to left.
  cairo_save(cr);
  cairo_translate(cr, 96, 67);
  cairo_scale(cr, -1, 1);
  draw_next(cr, 12);
  cairo_restore(cr);
  const PixelRect drawn[] = {{58, 50, 119, 95}};
  return canvas.finish(drawn);
}

formats::Bitmap draw_next_arrow_up() {
  PictureCanvas canvas("next_arrow_up", 115, 99);
  cairo_t* cr = canvas.cr();
  draw_arrow_body(cr, {{88, 33.4}, {111.4, 58}, {100, 58}, {100, 97}, {76, 97}, {76, 58}, {64.6, 58}}, 34, 97);
  // Along the shaft, read from the tip downwards: a quarter turn clockwise.
  cairo_save(cr);
  cairo_translate(cr, 94, 59);
  cairo_rotate(cr, kPi / 2);
  draw_next(cr, 12);
  cairo_restore(cr);
  const PixelRect drawn[] = {{65, 34, 110, 96}};
  return canvas.finish(drawn);
}

formats::Bitmap draw_next_arrow_left() {
  PictureCanvas canvas("next_arrow_left", 148, 90);
  cairo_t* cr = canvas.cr();
  draw_arrow_body(cr, {{57.4, 71}, {80, 51.6}, {80, 61}, {142, 61}, {142, 81}, {80, 81}, {80, 89.4}}, 52, 89);
  cairo_save(cr);
  cairo_translate(cr, 95, 66);
  draw_next(cr, 10);
  cairo_restore(cr);
  const PixelRect drawn[] = {{58, 52, 141, 88}};
  return canvas.finish(drawn);
}

}  // namespace pelkin::make
