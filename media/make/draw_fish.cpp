// The carp of fish_swim: a red-orange cartoon fish with a pale yellow tail and fins, red spines
// along its back and whiskers at its mouth. It swims right, stops to blow white bubbles, turns
// about and swims back. Each picture's drawn part spans exactly the columns the movie needs
// (the movie shows the pictures at one place, so the fish's place in the picture is its place
// on the stage): the fish is drawn, measured and moved by whole pixels to its left edge, and
// stretched a few per cent lengthwise so that it reaches its right edge too.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/make/draw_animals_kit.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

using kit::Mask;
using kit::Tones;

constexpr int kWidth = 144;
constexpr int kHeight = 52;
// The fish keeps to the stage's 40 rows; the picture's lower rows lie below the stage.
constexpr int kStageRows = 40;
constexpr double kMidline = 22.5;

const Tones kScales{{116, 32, 20, 255}, {204, 64, 30, 255}, {240, 102, 40, 255}, {255, 152, 84, 255}};
const Tones kBelly{{116, 32, 20, 255}, {236, 132, 66, 255}, {255, 178, 104, 255}, {255, 212, 154, 255}};
const Tones kFin{{176, 98, 40, 255}, {236, 200, 112, 255}, {255, 236, 160, 255}, {255, 250, 216, 255}};
const Tones kSpine{{116, 14, 20, 255}, {178, 24, 32, 255}, {224, 40, 44, 255}, {250, 112, 100, 255}};
const Tones kEyeball{{116, 32, 20, 255}, {206, 214, 222, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
constexpr Rgba kPupil{24, 24, 36, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

struct Bubble {
  double x, y, r;  // in the fish's own coordinates
};

// One picture's fish: which way it faces, how its tail and side fin are bent, the bubbles
// rising from its mouth, and the columns its drawn part must span.
struct Pose {
  bool left = false;
  double tail_deg = 0;
  double fin_deg = 0;
  double bob = 0;
  std::vector<Bubble> bubbles = {};
  int x0 = 0, x1 = 0;
};

// The fish's own coordinates: facing right, nose at x 32, tail tips at x -39, midline at y 0.
void body_path(cairo_t* cr) {
  cairo_move_to(cr, 32, 2);
  cairo_curve_to(cr, 31, -8, 16, -14, -1, -14);
  cairo_curve_to(cr, -13, -14, -20, -7, -25, 0);
  cairo_curve_to(cr, -20, 7, -12, 13, 0, 13);
  cairo_curve_to(cr, 17, 13, 32, 10, 32, 2);
  cairo_close_path(cr);
}

void tail_path(cairo_t* cr, double turn_deg) {
  cairo_save(cr);
  cairo_translate(cr, -21, 0);
  cairo_rotate(cr, turn_deg * M_PI / 180);
  cairo_move_to(cr, 2, -5);
  cairo_curve_to(cr, -5, -10, -12, -14.5, -18, -13.5);
  cairo_curve_to(cr, -17, -8, -13, -4, -11, 0);
  cairo_curve_to(cr, -13, 4, -17, 8, -18, 13.5);
  cairo_curve_to(cr, -12, 14.5, -5, 10, 2, 5);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void spines_path(cairo_t* cr) {
  cairo_move_to(cr, 14, -11);
  const double teeth[][2] = {{8.5, -20},    {6.5, -15.5}, {2.5, -21},     {0.5, -16}, {-3.5, -20.5},
                             {-5.5, -15.5}, {-9.5, -19},  {-11.5, -14.5}, {-15, -17}, {-19, -8}};
  for (const auto& t : teeth) cairo_line_to(cr, t[0], t[1]);
  cairo_close_path(cr);
}

void low_fins_path(cairo_t* cr) {
  kit::polygon(cr, {2, 10, -8, 10.5, -9, 15, -3, 14.5});
  kit::polygon(cr, {-12, 8, -20, 5, -21.5, 12, -16, 12});
}

void side_fin_path(cairo_t* cr, double turn_deg) { kit::ellipse(cr, 5, 5, 7, 3, 25 + turn_deg); }

void lips_path(cairo_t* cr) { kit::ellipse(cr, 31.0, 2.5, 2.2, 2.6); }

void whiskers_path(cairo_t* cr) {
  cairo_move_to(cr, 28.5, 5.5);
  cairo_curve_to(cr, 28.5, 8.5, 30.5, 10, 33, 10.5);
}

// A bubble is round in picture pixels and centred on a pixel, whatever the stretch.
void bubble_path(cairo_t* cr, const Bubble& b) {
  double x = b.x, y = b.y;
  cairo_user_to_device(cr, &x, &y);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  kit::circle(cr, std::floor(x) + 0.5, std::floor(y) + 0.5, b.r);
  cairo_restore(cr);
}

void tail_rays(cairo_t* cr, double turn_deg) {
  cairo_save(cr);
  cairo_translate(cr, -21, 0);
  cairo_rotate(cr, turn_deg * M_PI / 180);
  for (double y : {-8.0, -4.0, 4.0, 8.0}) {
    cairo_move_to(cr, -5, y * 0.3);
    cairo_line_to(cr, -14, y * 1.25);
  }
  cairo_restore(cr);
}

class FishPainter {
 public:
  FishPainter(const Pose& pose, double stretch) : pose_(pose), s_(kWidth, kHeight) {
    // Drawn about the picture's middle; the caller moves the finished picture into place.
    cairo_matrix_init_translate(&s_.place, kWidth / 2.0, kMidline + pose.bob);
    cairo_matrix_scale(&s_.place, pose.left ? -stretch : stretch, 1.0);
  }

  // Every pixel the fish covers, for measuring: the outer parts only, unshaded.
  Mask silhouette() const {
    const Pose& pose = pose_;
    return s_.fill([&](cairo_t* cr) {
      // Each piece filled on its own, so that no two pieces cancel where they overlap.
      const auto piece = [cr](auto&& path) {
        path();
        cairo_fill(cr);
      };
      piece([&] { tail_path(cr, pose.tail_deg); });
      piece([&] { spines_path(cr); });
      piece([&] { low_fins_path(cr); });
      piece([&] { body_path(cr); });
      piece([&] { side_fin_path(cr, pose.fin_deg); });
      piece([&] { lips_path(cr); });
      for (const Bubble& b : pose.bubbles) piece([&] { bubble_path(cr, b); });
    }) | s_.stroke(whiskers_path, 1.0);
  }

  void paint(kit::Canvas& canvas) const {
    const double tail = pose_.tail_deg;
    // Behind the body: the tail, the fin along the back with its red spines, the lower fins.
    const Mask tail_fin = s_.fill([=](cairo_t* cr) { tail_path(cr, tail); });
    canvas.part(tail_fin, kFin, {.dark_dx = 1, .dark_dy = 2});
    canvas.paint(s_.stroke([=](cairo_t* cr) { tail_rays(cr, tail); }, 1.0) & tail_fin.inner(), kFin.dark);

    const Mask spines = s_.fill(spines_path);
    canvas.part(spines, kSpine, {.dark_dx = 1, .dark_dy = 1, .light_dx = 1, .light_dy = 1});

    const Mask low_fins = s_.fill(low_fins_path);
    canvas.part(low_fins, kFin, {.dark_dx = 1, .dark_dy = 1, .lit = false});

    // The body, its paler belly, a few scales and the gill line.
    const Mask body = s_.fill(body_path);
    canvas.part(body, kScales, {.dark_dx = 2, .dark_dy = 3, .light_dx = 2, .light_dy = 2});
    const Mask belly = s_.fill([](cairo_t* cr) { kit::ellipse(cr, 2, 11.5, 26, 8); }) & body.inner();
    canvas.part(belly, kBelly, {.dark_dx = 1, .dark_dy = 2, .light_dx = 0, .light_dy = 2, .outline = false});
    const Mask scales = s_.stroke(
        [](cairo_t* cr) {
          const double arcs[][2] = {{7, -8}, {1, -8}, {-5, -8}, {4, -2.5}, {-2, -2.5}, {-8, -2.5}, {-13, -6}};
          for (const auto& a : arcs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, a[0], a[1], 2.8, 0.62 * M_PI, 1.38 * M_PI);
          }
        },
        1.0);
    canvas.paint(scales & (body.inner() - belly), kScales.dark);
    const Mask gill = s_.stroke(
        [](cairo_t* cr) {
          cairo_move_to(cr, 15, -10);
          cairo_curve_to(cr, 11, -4, 11, 5, 14, 9);
        },
        1.0);
    canvas.paint(gill & body.inner(), kScales.outline);

    // The side fin, fanning a little from picture to picture.
    const double fin = pose_.fin_deg;
    const Mask side_fin = s_.fill([=](cairo_t* cr) { side_fin_path(cr, fin); });
    canvas.part(side_fin, kFin, {.dark_dx = 1, .dark_dy = 1});

    // The face: a big eye, a round mouth pursed for blowing, whiskers.
    const Mask eyeball = s_.fill([](cairo_t* cr) { kit::circle(cr, 20.5, -3.5, 5.0); });
    canvas.part(eyeball, kEyeball, {.dark_dx = 1, .dark_dy = 2, .lit = false});
    canvas.paint(s_.fill([](cairo_t* cr) { kit::circle(cr, 21.8, -3.2, 3.0); }), kPupil);
    canvas.paint(s_.fill([](cairo_t* cr) { kit::circle(cr, 20.8, -4.8, 1.1); }), kWhite);
    const Mask lips = s_.fill(lips_path);
    canvas.paint(lips, kSpine.base);
    canvas.paint(s_.fill([](cairo_t* cr) { kit::ellipse(cr, 31.6, 2.5, 1.0, 1.3); }), kSpine.outline);
    const Mask whiskers = s_.stroke(whiskers_path, 1.0);
    canvas.paint(whiskers - lips, kScales.outline);

    // Bubbles: white rings with a glint, open to whatever lies behind.
    for (const Bubble& b : pose_.bubbles) {
      const Mask disc = s_.fill([=](cairo_t* cr) { bubble_path(cr, b); });
      canvas.paint(disc.rim(), kWhite);
      if (b.r >= 3) {
        // A one-pixel glint just inside the ring's upper left.
        const Mask inside = disc.inner();
        Mask glint(kWidth, kHeight);
        for (int y = 0; y < kHeight && glint.empty(); ++y) {
          for (int x = 0; x < kWidth; ++x) {
            if (inside.at(x, y) && inside.at(x + 1, y + 1)) {
              glint.set(x + 1, y + 1);
              break;
            }
          }
        }
        canvas.paint(glint, kWhite);
      }
    }
  }

 private:
  Pose pose_;
  kit::Sketch s_;
};

kit::Canvas paint_fish(const Pose& pose, double stretch) {
  kit::Canvas canvas(kWidth, kHeight);
  FishPainter(pose, stretch).paint(canvas);
  return canvas;
}

int drawn_width(const Pose& pose, double stretch) {
  const Mask all = FishPainter(pose, stretch).silhouette();
  int x0 = kWidth, x1 = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!all.at(x, y)) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
    }
  }
  return x1 < x0 ? 0 : x1 - x0 + 1;
}

int drawn_left(const kit::Canvas& canvas) {
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      if (canvas.at(x, y).a != 0) return x;
    }
  }
  return 0;
}

// The least stretch, near 1, at which the fish spans the pose's columns.
double fitting_stretch(const Pose& pose) {
  const int want = pose.x1 - pose.x0 + 1;
  double lo = 0.85, hi = 1.15;
  if (drawn_width(pose, lo) > want || drawn_width(pose, hi) < want) {
    throw std::runtime_error("fish picture: no stretch gives a width of " + std::to_string(want));
  }
  for (int i = 0; i < 16; ++i) {
    const double mid = (lo + hi) / 2;
    (drawn_width(pose, mid) >= want ? hi : lo) = mid;
  }
  if (drawn_width(pose, hi) != want) {
    throw std::runtime_error("fish picture: cannot span exactly " + std::to_string(want) + " columns");
  }
  return hi;
}

IndexedImage place(const Pose& pose, double stretch) {
  kit::Canvas canvas = paint_fish(pose, stretch);
  canvas.shift(pose.x0 - drawn_left(canvas), 0);
  IndexedImage picture = canvas.indexed();
  const kit::Box box = kit::drawn_box(picture);
  if (box.x0 != pose.x0 || box.x1 != pose.x1 || box.y0 < 1 || box.y1 >= kStageRows) {
    throw std::runtime_error("fish picture spans x " + std::to_string(box.x0) + ".." +
                             std::to_string(box.x1) + ", y " + std::to_string(box.y0) + ".." +
                             std::to_string(box.y1) + "; wanted x " + std::to_string(pose.x0) + ".." +
                             std::to_string(pose.x1) + " within " + std::to_string(kStageRows) + " rows");
  }
  return picture;
}

std::vector<Pose> poses() {
  // Bubbles leave the pursed mouth and rise in front of the forehead, never past the nose, so
  // the three blowing pictures keep one span.
  const std::vector<Bubble> blow1 = {{29.5, -4.5, 2.5}};
  const std::vector<Bubble> blow2 = {{28.0, -10.5, 3.3}, {30.0, -3.5, 1.6}};
  const std::vector<Bubble> blow3 = {{26.0, -16.8, 4.2}, {29.0, -9.0, 2.6}, {30.0, -3.5, 1.6}};
  return {
      {.tail_deg = 10, .fin_deg = 0, .bob = 0, .x0 = 0, .x1 = 69},
      {.tail_deg = -10, .fin_deg = 10, .bob = 1, .x0 = 1, .x1 = 73},
      {.tail_deg = 12, .fin_deg = 0, .bob = 0, .x0 = 6, .x1 = 80},
      {.tail_deg = -8, .fin_deg = 10, .bob = -1, .x0 = 15, .x1 = 86},
      {.tail_deg = 3, .fin_deg = 0, .bob = 0, .bubbles = blow1, .x0 = 27, .x1 = 98},
      {.tail_deg = 3, .fin_deg = 12, .bob = 0, .bubbles = blow2, .x0 = 27, .x1 = 98},
      {.tail_deg = 3, .fin_deg = -8, .bob = 0, .bubbles = blow3, .x0 = 27, .x1 = 98},
      {.tail_deg = 12, .fin_deg = 10, .bob = 1, .x0 = 43, .x1 = 116},
      {.left = true, .tail_deg = -14, .fin_deg = 0, .bob = 0, .x0 = 65, .x1 = 140},
      {.left = true, .tail_deg = 10, .fin_deg = 10, .bob = 0, .x0 = 65, .x1 = 134},
      {.left = true, .tail_deg = -10, .fin_deg = 0, .bob = -1, .x0 = 49, .x1 = 122},
      {.left = true, .tail_deg = 10, .fin_deg = 10, .bob = 0, .x0 = 36, .x1 = 105},
      {.left = true, .tail_deg = -10, .fin_deg = 0, .bob = 1, .x0 = 20, .x1 = 92},
      {.left = true, .tail_deg = 8, .fin_deg = 10, .bob = 0, .x0 = 12, .x1 = 81},
  };
}

}  // namespace

std::vector<IndexedImage> draw_fish_swim() {
  const std::vector<Pose> all = poses();
  std::vector<IndexedImage> pictures;
  // The blowing pictures (5 to 7) share the stretch of the first of them: the fish stays put.
  double blowing_stretch = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool blowing = !all[i].bubbles.empty();
    double stretch = blowing && blowing_stretch > 0 ? blowing_stretch : fitting_stretch(all[i]);
    if (blowing) blowing_stretch = stretch;
    pictures.push_back(place(all[i], stretch));
  }
  return pictures;
}

}  // namespace pelkin::make
