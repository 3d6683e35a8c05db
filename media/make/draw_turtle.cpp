// The turtle of turtle_hide, seen from the side and facing right: a domed teal shell with green
// head, legs and tail. Over the five pictures head, legs and tail slide in under the shell, a
// quarter of the way each time, until only the shell shows.

#include <cairo.h>

#include <cmath>

#include "media/make/draw_animals_kit.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

using kit::Mask;
using kit::Tones;

constexpr int kWidth = 141;
constexpr int kHeight = 118;
constexpr int kPictures = 5;

const Tones kShell{{16, 70, 76, 255}, {28, 128, 130, 255}, {46, 170, 164, 255}, {124, 216, 204, 255}};
const Tones kRim{{16, 70, 76, 255}, {22, 104, 110, 255}, {34, 142, 142, 255}, {90, 196, 186, 255}};
const Tones kSkin{{30, 84, 32, 255}, {70, 146, 52, 255}, {112, 192, 74, 255}, {170, 226, 120, 255}};
const Tones kFarSkin{{30, 84, 32, 255}, {52, 118, 42, 255}, {70, 146, 52, 255}, {112, 192, 74, 255}};
constexpr Rgba kEye{24, 32, 30, 255};
constexpr Rgba kGlint{255, 255, 255, 255};
constexpr Rgba kClaw{236, 232, 196, 255};
constexpr Rgba kCheek{240, 150, 140, 255};

double mix(double from, double to, double t) { return from + (to - from) * t; }

// A leg standing on the ground, `out` of the way down from the shell (1 all out, 0 drawn in).
Mask leg(const kit::Sketch& s, double x, double out, bool claws_only = false) {
  const double top = 66;
  const double bottom = mix(76, 90, out);
  const double toe_x = x + mix(0, 4, out);
  const double toe_rx = mix(5.5, 7.5, out);
  if (claws_only) {
    return s.fill([=](cairo_t* cr) {
      kit::circle(cr, toe_x + 2.5, bottom - 0.8, 1.1);
      kit::circle(cr, toe_x + 5.5, bottom - 0.8, 1.1);
    });
  }
  return s.fill([=](cairo_t* cr) {
    kit::polygon(cr, {x - 6, top, x + 6, top, x + 5, bottom - 3, x - 5, bottom - 3});
    kit::ellipse(cr, toe_x, bottom - 3, toe_rx, 3.4);
  });
}

void draw_turtle(kit::Canvas& canvas, double out) {
  kit::Sketch s(kWidth, kHeight);

  // Behind the shell: the far legs, the tail and the head on its neck, all sliding in with `out`.
  canvas.part(leg(s, mix(50, 47, out), out), kFarSkin, {.dark_dx = 1, .dark_dy = 2, .lit = false});
  canvas.part(leg(s, mix(88, 96, out), out), kFarSkin, {.dark_dx = 1, .dark_dy = 2, .lit = false});
  const double tail_tip = mix(24, 7.5, out);
  const Mask tail = s.fill([=](cairo_t* cr) {
    cairo_move_to(cr, 28, 68);
    cairo_curve_to(cr, 20, 70, tail_tip + 4, 74, tail_tip, 76);
    cairo_curve_to(cr, tail_tip + 6, 77.5, 20, 78.5, 28, 77);
    cairo_close_path(cr);
  });
  canvas.part(tail, kSkin, {.dark_dx = 1, .dark_dy = 1});

  const double hx = mix(83, 109.8, out);
  const double hy = mix(65, 61.5, out);
  const Mask head = s.fill([=](cairo_t* cr) {
    kit::polygon(cr, {86, 60, hx - 4, hy - 6, hx, hy + 8, 88, 76});  // the neck
    kit::ellipse(cr, hx, hy, 14, 11, -8);
  });
  canvas.part(head, kSkin, {.dark_dx = 2, .dark_dy = 2});
  const Mask eye = s.fill([=](cairo_t* cr) { kit::ellipse(cr, hx + 4, hy - 2.5, 2.6, 3.4); });
  canvas.paint(eye, kEye);
  Mask glint(kWidth, kHeight);
  glint.set(static_cast<int>(std::floor(hx + 3.5)), static_cast<int>(std::floor(hy - 4.5)));
  canvas.paint(glint & eye, kGlint);
  canvas.paint(s.fill([=](cairo_t* cr) { kit::ellipse(cr, hx + 0.5, hy + 2, 2.6, 1.5); }) & head.inner(),
               kCheek);
  const Mask mouth = s.stroke(
      [=](cairo_t* cr) {
        cairo_move_to(cr, hx + 4, hy + 3.5);
        cairo_curve_to(cr, hx + 6, hy + 5.5, hx + 9, hy + 4.5, hx + 10, hy + 2.5);
      },
      1.0);
  canvas.paint(mouth & head.inner(), kSkin.outline);
  Mask nostril(kWidth, kHeight);
  nostril.set(static_cast<int>(std::floor(hx + 9.5)), static_cast<int>(std::floor(hy - 2)));
  canvas.paint(nostril & head.inner(), kSkin.outline);

  // The near legs, their tops under the shell.
  canvas.part(leg(s, 34, out), kSkin, {.dark_dx = 2, .dark_dy = 2});
  canvas.part(leg(s, 83, out), kSkin, {.dark_dx = 2, .dark_dy = 2});
  canvas.paint((leg(s, 34, out, true) | leg(s, 83, out, true)) & (leg(s, 34, out) | leg(s, 83, out)), kClaw);

  // The domed shell, its plates outlined and each plate shaded on its own.
  const Mask dome = s.fill([](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 60, 76);
    cairo_scale(cr, 40.5, 37.5);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
  });
  const Mask seams = s.stroke(
      [](cairo_t* cr) {
        kit::polygon(cr, {48, 58, 54, 48, 66, 48, 72, 58, 66, 67, 54, 67});
        const double spokes[][4] = {{54, 48, 46, 41}, {66, 48, 74, 41}, {48, 58, 26, 58}, {72, 58, 94, 58},
                                    {54, 67, 49, 74}, {66, 67, 71, 74}, {36, 58, 34, 74}, {84, 58, 86, 74},
                                    {31, 46, 38, 58}, {89, 46, 82, 58}};
        for (const auto& l : spokes) {
          cairo_move_to(cr, l[0], l[1]);
          cairo_line_to(cr, l[2], l[3]);
        }
      },
      1.0);
  canvas.paint(dome, kShell.outline);
  for (const Mask& plate : (dome.inner() - seams).pieces()) {
    canvas.part(plate, kShell, {.dark_dx = 2, .dark_dy = 2, .light_dx = 2, .light_dy = 2, .outline = false});
  }
  canvas.paint(seams & dome.inner(), kShell.dark);
  canvas.paint(seams & dome.inner() & dome.shifted(3, 3).inner(), kShell.outline);

  const Mask rim = s.stroke(
      [](cairo_t* cr) {
        cairo_move_to(cr, 20, 75.5);
        cairo_line_to(cr, 101, 75.5);
      },
      8.0);
  canvas.part(rim, kRim, {.dark_dx = 1, .dark_dy = 2, .light_dx = 1, .light_dy = 2});
  const Mask rim_seams = s.stroke(
      [](cairo_t* cr) {
        for (double x : {31.0, 44.0, 57.0, 70.0, 83.0, 94.0}) {
          cairo_move_to(cr, x, 72);
          cairo_line_to(cr, x, 79);
        }
      },
      1.0);
  canvas.paint(rim_seams & rim.inner(), kRim.dark);
}

}  // namespace

std::vector<IndexedImage> draw_turtle_hide() {
  std::vector<IndexedImage> pictures;
  for (int i = 0; i < kPictures; ++i) {
    kit::Canvas canvas(kWidth, kHeight);
    draw_turtle(canvas, 1.0 - static_cast<double>(i) / (kPictures - 1));
    pictures.push_back(canvas.indexed());
  }
  return pictures;
}

}  // namespace pelkin::make
