// The frog of frog_blink: green, squatting and facing the viewer, with a pale yellow-green belly;
// the first picture with its eyes open, the second with them shut. Everything but the eyes is the
// same in both pictures, so the blink changes nothing else.

#include <cairo.h>

#include "media/make/draw_animals_kit.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

using kit::Mask;
using kit::Tones;

constexpr int kWidth = 89;
constexpr int kHeight = 60;

const Tones kSkin{{28, 84, 30, 255}, {58, 146, 50, 255}, {98, 188, 66, 255}, {160, 224, 104, 255}};
const Tones kBelly{{58, 146, 50, 255}, {204, 218, 124, 255}, {234, 242, 172, 255}, {250, 252, 214, 255}};
const Tones kEyeball{{28, 84, 30, 255}, {200, 214, 210, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
constexpr Rgba kPupil{24, 32, 30, 255};
constexpr Rgba kGlint{255, 255, 255, 255};
constexpr Rgba kCheek{244, 150, 146, 255};

// Both eyes' centres; the picture is symmetric about its middle column (44).
constexpr double kEyeX = 29.5;
constexpr double kEyeY = 15.0;

Mask both_sides(const Mask& left) { return left | left.mirrored(); }

void draw_frog(kit::Canvas& canvas, bool eyes_open) {
  kit::Sketch s(kWidth, kHeight);

  // Hind legs folded at the sides: the thighs, then the webbed feet splayed outwards.
  const Mask thighs = both_sides(s.fill([](cairo_t* cr) { kit::ellipse(cr, 17, 40, 14.5, 10, -25); }));
  canvas.part(thighs, kSkin);
  const Mask feet = both_sides(s.fill([](cairo_t* cr) {
    kit::polygon(cr, {17, 45, 3, 44.5, 1.5, 50, 5, 53, 14, 53.5, 19, 50});
    kit::circle(cr, 2.4, 45.6, 2.0);
    kit::circle(cr, 2.2, 51.0, 2.0);
    kit::circle(cr, 9.0, 52.2, 2.0);
  }));
  canvas.part(feet, kSkin, {.dark_dx = 1, .dark_dy = 1});
  const Mask toe_gaps = both_sides(s.stroke(
      [](cairo_t* cr) {
        cairo_move_to(cr, 2.5, 48.5);
        cairo_line_to(cr, 6.5, 48.5);
        cairo_move_to(cr, 5.5, 52.5);
        cairo_line_to(cr, 7.5, 50.5);
      },
      1.0));
  canvas.paint(toe_gaps, kSkin.outline);

  // The body, then the front legs standing in front of it, then the belly between them.
  const Mask body = s.fill([](cairo_t* cr) { kit::ellipse(cr, 44.5, 37, 24, 16); });
  canvas.part(body, kSkin, {.dark_dx = 3, .dark_dy = 3});
  const Mask belly = s.fill([](cairo_t* cr) { kit::ellipse(cr, 44.5, 41.5, 14, 11); }) & body.inner();
  canvas.part(belly, kBelly, {.dark_dx = 2, .dark_dy = 2, .light_dx = 3, .light_dy = 3});
  const Mask arms = both_sides(s.fill([](cairo_t* cr) {
    kit::polygon(cr, {23, 36, 31, 38, 32.5, 50, 27, 50});
    kit::circle(cr, 25.5, 51.2, 2.0);
    kit::circle(cr, 29.8, 51.8, 2.0);
    kit::circle(cr, 34.0, 51.2, 2.0);
  }));
  canvas.part(arms, kSkin, {.dark_dx = 1, .dark_dy = 2});

  // The head, wide and flat, with the two eye bumps on top.
  const Mask head = s.fill([](cairo_t* cr) {
    kit::ellipse(cr, 44.5, 25.5, 29, 13.5);
    kit::circle(cr, kEyeX, kEyeY, 10.8);
    kit::circle(cr, 89 - kEyeX, kEyeY, 10.8);
  });
  canvas.part(head, kSkin, {.dark_dx = 2, .dark_dy = 3, .light_dx = 2, .light_dy = 2});

  // Face: a wide smile, two nostrils and rosy cheeks.
  const Mask smile = both_sides(s.stroke(
      [](cairo_t* cr) {
        cairo_move_to(cr, 27, 30.5);
        cairo_curve_to(cr, 32, 35.5, 38, 36.5, 44.5, 36.5);
      },
      1.0));
  canvas.paint(smile, kSkin.outline);
  Mask nostril(kWidth, kHeight);
  nostril.set(40, 25);
  canvas.paint(both_sides(nostril), kSkin.outline);
  canvas.paint(both_sides(s.fill([](cairo_t* cr) { kit::ellipse(cr, 23.5, 27.5, 3.4, 2.0); })), kCheek);

  if (eyes_open) {
    const Mask eyeball = both_sides(s.fill([](cairo_t* cr) { kit::circle(cr, kEyeX, kEyeY - 0.5, 7.2); }));
    canvas.part(eyeball, kEyeball, {.dark_dx = 2, .dark_dy = 2, .lit = false});
    const Mask pupil = s.fill([](cairo_t* cr) {
      kit::circle(cr, kEyeX + 1.2, kEyeY + 0.2, 4.2);
      kit::circle(cr, 89 - kEyeX - 0.8, kEyeY + 0.2, 4.2);
    });
    canvas.paint(pupil, kPupil);
    const Mask glint = s.fill([](cairo_t* cr) {
      kit::circle(cr, kEyeX - 0.2, kEyeY - 1.8, 1.6);
      kit::circle(cr, 89 - kEyeX - 2.2, kEyeY - 1.8, 1.6);
    });
    canvas.paint(glint, kGlint);
  } else {
    // Shut: a lid of the skin's lit tone and the closed eye as a curve smiling downwards.
    const Mask lid = both_sides(s.fill([](cairo_t* cr) { kit::ellipse(cr, kEyeX, kEyeY - 0.5, 6.5, 5.0); }));
    canvas.paint(lid & head.inner(), kSkin.light);
    const Mask shut = both_sides(s.stroke(
        [](cairo_t* cr) {
          cairo_move_to(cr, kEyeX - 6.5, kEyeY - 0.5);
          cairo_curve_to(cr, kEyeX - 3, kEyeY + 4, kEyeX + 3, kEyeY + 4, kEyeX + 6.5, kEyeY - 0.5);
        },
        1.3));
    canvas.paint(shut, kSkin.outline);
  }
}

}  // namespace

std::vector<IndexedImage> draw_frog_blink() {
  std::vector<IndexedImage> pictures;
  for (bool eyes_open : {true, false}) {
    kit::Canvas canvas(kWidth, kHeight);
    draw_frog(canvas, eyes_open);
    pictures.push_back(canvas.indexed());
  }
  return pictures;
}

}  // namespace pelkin::make
