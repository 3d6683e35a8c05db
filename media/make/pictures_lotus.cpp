// The lotus bud on its stem and the lotus leaf seen from above: scenery of the story scene.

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

// A stem along a cubic curve: a dark edge, a green body, a light stripe on its left side and a
// few small prickles.
void draw_stem(cairo_t* cr, Point a, Point b, Point c, Point d, double width) {
  auto curve = [&](double dx) {
    cairo_move_to(cr, a.x + dx, a.y);
    cairo_curve_to(cr, b.x + dx, b.y, c.x + dx, c.y, d.x + dx, d.y);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  curve(0);
  set_rgb(cr, 0x1E5A1E);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  curve(0);
  set_rgb(cr, 0x3E9636);
  cairo_set_line_width(cr, width - 1.4);
  cairo_stroke(cr);
  curve(-width * 0.18);
  set_rgb(cr, 0x7CC65C);
  cairo_set_line_width(cr, width * 0.22);
  cairo_stroke(cr);
  // Prickles: short dark ticks on alternate sides, every so often along the curve.
  for (int i = 1; i < 12; ++i) {
    const double t = 0.1 + i * 0.075;
    if (t > 0.95) break;
    const double u = 1 - t;
    const double x = u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
    const double y = u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
    const double tx = 3 * u * u * (b.x - a.x) + 6 * u * t * (c.x - b.x) + 3 * t * t * (d.x - c.x);
    const double ty = 3 * u * u * (b.y - a.y) + 6 * u * t * (c.y - b.y) + 3 * t * t * (d.y - c.y);
    const double len = std::hypot(tx, ty);
    const double nx = -ty / len, ny = tx / len, side = i % 2 ? 1.0 : -1.0;
    const double r = width / 2;
    cairo_move_to(cr, x + side * nx * (r - 0.3), y + side * ny * (r - 0.3));
    cairo_line_to(cr, x + side * nx * (r + 1.1) - tx / len * 0.8, y + side * ny * (r + 1.1) - ty / len * 0.8);
    set_rgb(cr, 0x2E7A2A);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
}

// A petal from its base up to its tip, filled with a gradient from pale at the base to deep pink
// at the tip, outlined, with a few faint veins.
void draw_petal(cairo_t* cr, const std::vector<Point>& outline, Point base, Point tip, std::uint32_t pale,
                std::uint32_t deep) {
  auto path = [&] {
    cairo_move_to(cr, outline[0].x, outline[0].y);
    for (std::size_t i = 1; i + 2 < outline.size(); i += 3) {
      cairo_curve_to(cr, outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y, outline[i + 2].x,
                     outline[i + 2].y);
    }
    cairo_close_path(cr);
  };
  cairo_pattern_t* g = cairo_pattern_create_linear(base.x, base.y, tip.x, tip.y);
  add_stop(g, 0.0, pale);
  add_stop(g, 0.45, pale);
  add_stop(g, 1.0, deep);
  path();
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, 0xB8336E, 0.85);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // Veins fan out from the base towards the tip, inside the petal.
  path();
  cairo_save(cr);
  cairo_clip(cr);
  for (double f : {-0.5, -0.2, 0.15, 0.45}) {
    const double mx = (base.x + tip.x) / 2 + f * 10, my = (base.y + tip.y) / 2;
    cairo_move_to(cr, base.x, base.y - 2);
    cairo_curve_to(cr, mx, my + 8, mx + f * 2, my - 6, tip.x + f * 9, tip.y + 10);
    set_rgb(cr, 0xD9487F, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

formats::Bitmap draw_lotus_bud() {
  PictureCanvas canvas("lotus_bud", 42, 152);
  cairo_t* cr = canvas.cr();
  const double cx = 21;  // the middle of columns 1 to 40

  draw_stem(cr, {cx, 60}, {cx - 1.5, 92}, {cx + 3, 120}, {cx + 1.5, 151}, 3.8);

  // Green sepals cupping the bottom of the bud.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx, 70);
    cairo_curve_to(cr, cx + side * 6, 69, cx + side * 14, 62, cx + side * 15, 52);
    cairo_curve_to(cr, cx + side * 9, 56, cx + side * 4, 60, cx, 63);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, 70, cx + side * 15, 52);
    add_stop(g, 0, 0x2E7A2A);
    add_stop(g, 1, 0x6CBF4E);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, 0x1E5A1E);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }

  const std::uint32_t back_pale = 0xF7C4D7, back_deep = 0xCC3570, pale = 0xFFEAF2, deep = 0xE8508A;
  // Back petals at the left and right, then the front petal over them.
  draw_petal(cr,
             {{cx + 2, 64}, {8, 62}, {0.4, 46}, {0.4, 36}, {0.4, 24}, {8, 12}, {15, 6},
              {14, 20}, {17, 44}, {cx + 2, 64}},
             {cx - 4, 62}, {13, 8}, back_pale, back_deep);
  draw_petal(cr,
             {{cx - 2, 64}, {34, 62}, {41.6, 46}, {41.6, 36}, {41.6, 24}, {34, 12}, {27, 6},
              {28, 20}, {25, 44}, {cx - 2, 64}},
             {cx + 4, 62}, {29, 8}, back_pale, back_deep);
  draw_petal(cr,
             {{cx, 65}, {11, 62}, {6.5, 48}, {8, 34}, {10, 20}, {17, 8}, {cx, 0.2},
              {25, 8}, {32, 20}, {34, 34}, {35.5, 48}, {31, 62}, {cx, 65}},
             {cx, 64}, {cx, 2}, pale, deep);

  const PixelRect drawn[] = {{1, 1, 40, 147}};
  return canvas.finish(drawn);
}

formats::Bitmap draw_lotus_leaf() {
  PictureCanvas canvas("lotus_leaf", 183, 282);
  cairo_t* cr = canvas.cr();

  // The stem leaves the underside of the leaf and curves down to the lower left.
  draw_stem(cr, {98, 140}, {108, 205}, {70, 245}, {14, 292}, 6.5);

  // The leaf's outline: an ellipse with a gently wavy rim, stretched to reach exactly the edge
  // of columns 1 to 181 and of row 1.
  const double cx = 91.5, cy = 86;
  std::vector<Point> rim;
  for (int i = 0; i < 360; ++i) {
    const double a = 2 * kPi * i / 360;
    const double wave = 1 + 0.012 * std::sin(9 * a + 0.4) + 0.007 * std::sin(17 * a);
    rim.push_back({std::cos(a) * wave, std::sin(a) * wave});
  }
  double min_x = 1e9, max_x = -1e9, min_y = 1e9, max_y = -1e9;
  for (const Point& p : rim) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  const double left = 0.5, right = 182.5, top = 0.5, bottom = 172;
  for (Point& p : rim) {
    p.x = left + (p.x - min_x) / (max_x - min_x) * (right - left);
    p.y = top + (p.y - min_y) / (max_y - min_y) * (bottom - top);
  }
  auto rim_path = [&] {
    cairo_move_to(cr, rim[0].x, rim[0].y);
    for (const Point& p : rim) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
  };

  // The centre, where the stem holds the leaf, lies a little below the middle (the leaf is seen
  // slightly from the front).
  const Point centre{cx + 2, cy + 6};
  cairo_pattern_t* body = cairo_pattern_create_radial(centre.x, centre.y, 4, centre.x, centre.y, 100);
  add_stop(body, 0.0, 0x1F5A24);
  add_stop(body, 0.25, 0x2F7F34);
  add_stop(body, 0.75, 0x4CA646);
  add_stop(body, 1.0, 0x6CBE58);
  rim_path();
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  rim_path();
  cairo_save(cr);
  cairo_clip(cr);
  // A soft light on the upper left of the cupped leaf.
  cairo_pattern_t* light = cairo_pattern_create_radial(55, 40, 5, 55, 40, 70);
  add_stop(light, 0, 0xB8F090, 0.35);
  add_stop(light, 1, 0xB8F090, 0);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);

  // Veins from the centre to the rim, each forking near its end.
  const int veins = 19;
  for (int i = 0; i < veins; ++i) {
    const double a = 2 * kPi * (i + 0.3) / veins;
    const double ex = cx + std::cos(a) * 91, ey = cy + std::sin(a) * 86;
    const double fx = centre.x + (ex - centre.x) * 0.68, fy = centre.y + (ey - centre.y) * 0.68;
    const double bend = 0.06 * std::sin(3.0 * i);
    const double mx = centre.x + (fx - centre.x) * 0.5 - (fy - centre.y) * bend;
    const double my = centre.y + (fy - centre.y) * 0.5 + (fx - centre.x) * bend;
    cairo_move_to(cr, centre.x, centre.y);
    cairo_curve_to(cr, mx, my, mx, my, fx, fy);
    set_rgb(cr, 0x9ADB7A, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
      const double spread = 0.16 * side;
      const double gx = centre.x + (ex - centre.x) * 1.02 - (ey - centre.y) * spread;
      const double gy = centre.y + (ey - centre.y) * 1.02 + (ex - centre.x) * spread;
      cairo_move_to(cr, fx, fy);
      cairo_curve_to(cr, (fx + gx) / 2, (fy + gy) / 2, (fx + gx) / 2, (fy + gy) / 2, gx, gy);
      set_rgb(cr, 0x9ADB7A, 0.55);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);

  // A darker rim line, then the dark centre with a pale ring around it.
  rim_path();
  set_rgb(cr, 0x2A6E2C);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  ellipse_path(cr, centre.x, centre.y, 9, 8);
  set_rgb(cr, 0x8ACB6A, 0.7);
  cairo_fill(cr);
  ellipse_path(cr, centre.x, centre.y, 6, 5.2);
  set_rgb(cr, 0x143C18);
  cairo_fill(cr);

  const PixelRect drawn[] = {{1, 1, 181, 281}};
  return canvas.finish(drawn);
}

}  // namespace pelkin::make
