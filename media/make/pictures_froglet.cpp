// The young frog in mid-leap towards the upper left, its tail not yet gone, and far to its
// lower left a small pale oval (a part of the picture that the story scene never shows).

#include <cmath>
#include <initializer_list>
#include <vector>

#include "media/make/pictures.h"
#include "media/make/pictures_canvas.h"

namespace pelkin::make {
namespace {

struct Point {
  double x, y;
};

constexpr std::uint32_t kOutline = 0x1C4F1C;

// A leg as a chain of joints with a width at each segment: all dark outlines first, then the
// fills, so the joints show no seams.
void draw_limb(cairo_t* cr, const std::vector<Point>& joints, const std::vector<double>& widths,
               std::uint32_t colour) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
      cairo_move_to(cr, joints[i].x, joints[i].y);
      cairo_line_to(cr, joints[i + 1].x, joints[i + 1].y);
      set_rgb(cr, pass == 0 ? kOutline : colour);
      cairo_set_line_width(cr, widths[i] + (pass == 0 ? 2.4 : 0));
      cairo_stroke(cr);
    }
  }
}

// Toes spreading from `ankle` to each tip, joined by a web, each ending in a round pad.
void draw_foot(cairo_t* cr, Point ankle, std::initializer_list<Point> tips, std::uint32_t colour, bool web) {
  std::vector<Point> t(tips);
  if (web) {
    cairo_move_to(cr, ankle.x, ankle.y);
    for (const Point& p : t) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    set_rgb(cr, kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    set_rgb(cr, colour);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Point& p : t) {
      cairo_move_to(cr, ankle.x, ankle.y);
      cairo_line_to(cr, p.x, p.y);
      set_rgb(cr, pass == 0 ? kOutline : colour);
      cairo_set_line_width(cr, pass == 0 ? 3.4 : 1.4);
      cairo_stroke(cr);
    }
  }
  for (const Point& p : t) {
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 1.6, 0, 2 * 3.14159265358979323846);
    set_rgb(cr, kOutline);
    cairo_fill(cr);
    cairo_arc(cr, p.x, p.y, 0.8, 0, 2 * 3.14159265358979323846);
    set_rgb(cr, colour);
    cairo_fill(cr);
  }
}

void draw_eye(cairo_t* cr, Point c, double r, Point look) {
  ellipse_path(cr, c.x, c.y, r, r);
  set_rgb(cr, kOutline);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(c.x - r * 0.3, c.y - r * 0.3, 0.5, c.x, c.y, r);
  add_stop(g, 0, 0xFFFBE0);
  add_stop(g, 1, 0xD8D49A);
  ellipse_path(cr, c.x, c.y, r - 1.2, r - 1.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ellipse_path(cr, c.x + look.x, c.y + look.y, r * 0.45, r * 0.52);
  set_rgb(cr, 0x101010);
  cairo_fill(cr);
  ellipse_path(cr, c.x + look.x - r * 0.18, c.y + look.y - r * 0.2, r * 0.16, r * 0.16);
  set_rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
}

}  // namespace

formats::Bitmap draw_froglet_leap() {
  PictureCanvas canvas("froglet_leap", 332, 126);
  cairo_t* cr = canvas.cr();
  const std::uint32_t skin = 0x5DBB3F, far_skin = 0x43963A, belly = 0xC4E58A, tail = 0xB0E08C;

  // The far legs, partly behind the body.
  draw_limb(cr, {{258, 38}, {276, 38}, {291, 44}}, {8, 5}, far_skin);
  draw_foot(cr, {291, 44}, {{302, 40}, {303.5, 45}, {300, 50}}, far_skin, true);
  draw_limb(cr, {{232, 26}, {222, 33}, {214, 28}}, {5, 3.6}, far_skin);
  draw_foot(cr, {214, 28}, {{209, 23}, {208, 27.5}, {210, 31}}, far_skin, false);

  // The tail: a fin that narrows from the body's rear to a point at the lower right.
  cairo_move_to(cr, 258, 40);
  cairo_curve_to(cr, 268, 50, 276, 58, 280, 66);
  cairo_curve_to(cr, 283, 72, 284.5, 78, 283.5, 84.5);
  cairo_curve_to(cr, 277, 78, 268, 70, 258, 62);
  cairo_curve_to(cr, 251, 56, 245, 51, 242, 46);
  cairo_close_path(cr);
  cairo_pattern_t* fin = cairo_pattern_create_linear(258, 42, 285, 82);
  add_stop(fin, 0, skin);
  add_stop(fin, 1, tail);
  cairo_set_source(cr, fin);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fin);
  set_rgb(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The tail's muscle down its middle, fading towards the tip.
  cairo_move_to(cr, 252, 47);
  cairo_curve_to(cr, 264, 57, 276, 66, 282, 80);
  cairo_pattern_t* muscle = cairo_pattern_create_linear(252, 47, 282, 80);
  add_stop(muscle, 0, 0x3E9A30, 0.9);
  add_stop(muscle, 1, 0x3E9A30, 0.0);
  cairo_set_source(cr, muscle);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  cairo_pattern_destroy(muscle);

  // Body and head in one outline: a long oval rising to the upper left, the head rounded in
  // front with a wide mouth.
  auto body = [&] {
    cairo_move_to(cr, 213, 21);
    cairo_curve_to(cr, 214, 12, 224, 8, 234, 11);
    cairo_curve_to(cr, 248, 15, 262, 24, 266, 34);
    cairo_curve_to(cr, 269, 42, 262, 50, 252, 49);
    cairo_curve_to(cr, 240, 48, 226, 40, 219, 33);
    cairo_curve_to(cr, 214, 29, 212.5, 25, 213, 21);
    cairo_close_path(cr);
  };
  body();
  cairo_pattern_t* shade = cairo_pattern_create_linear(246, 18, 238, 44);
  add_stop(shade, 0.0, 0x4AA534);
  add_stop(shade, 0.45, skin);
  add_stop(shade, 0.7, 0x9AD66A);
  add_stop(shade, 1.0, belly);
  cairo_set_source(cr, shade);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  set_rgb(cr, kOutline);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Spots on the back and the line of the mouth.
  body();
  cairo_save(cr);
  cairo_clip(cr);
  for (const Point& p : {Point{246, 20}, Point{256, 27}, Point{238, 16}, Point{252, 35}, Point{261, 36}}) {
    ellipse_path(cr, p.x, p.y, 2.6, 1.8, 0.6);
    set_rgb(cr, 0x37852B);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_move_to(cr, 213.5, 24);
  cairo_curve_to(cr, 217, 28, 222, 29, 227, 27);
  set_rgb(cr, kOutline);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  ellipse_path(cr, 215.5, 18.5, 0.7, 0.6);  // a nostril
  cairo_fill(cr);

  // Eyes bulging on top of the head, the far one a little behind.
  draw_eye(cr, {219.5, 10}, 5, {-1.2, 0.2});
  draw_eye(cr, {229, 7}, 6.5, {-1.6, 0.3});

  // The near legs: the hind leg stretched out behind, the front leg reaching forward.
  draw_limb(cr, {{255, 42}, {273, 53}, {286, 62}, {293, 68}}, {11, 6, 4}, skin);
  draw_foot(cr, {293, 68}, {{305.5, 66}, {304, 72}, {299, 76}}, skin, true);
  draw_limb(cr, {{236, 33}, {226, 42}, {214, 40}}, {6, 4.2}, skin);
  draw_foot(cr, {214, 40}, {{206.5, 36}, {207.5, 40.5}, {209.5, 44.5}}, skin, false);

  // The pale oval near the lower left corner.
  cairo_pattern_t* oval = cairo_pattern_create_radial(5, 108, 1, 6, 112, 12);
  add_stop(oval, 0, 0xF8F6E8);
  add_stop(oval, 1, 0xCFD6C0);
  ellipse_path(cr, 6, 112.5, 4.3, 11.8);
  cairo_set_source(cr, oval);
  cairo_fill(cr);
  cairo_pattern_destroy(oval);

  const PixelRect drawn[] = {{207, 1, 304, 83}, {2, 101, 9, 123}};
  return canvas.finish(drawn);
}

}  // namespace pelkin::make
