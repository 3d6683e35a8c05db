// The animated e-mail sign beside the e-mail address caption: the word "email" over a closed
// envelope; the word turns blue, the envelope tilts up, stands up, twists and flies off to the
// upper right as a thin streak. Only three colours: green, blue and black.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "media/make/draw_signs_canvas.h"
#include "media/make/drawings.h"
#include "media/make/indexed.h"

namespace pelkin::make {
namespace {

constexpr int kSize = 50;
constexpr Rgba kGreen{0x49, 0xB6, 0x55};
constexpr Rgba kBlue{0x00, 0x00, 0xFF};
constexpr Rgba kBlack{0x00, 0x00, 0x00};

// The word, 38 by 12 pixels: lower-case letters on an x-height of 8 rows, the i's dot and the
// l reaching 4 rows higher.
const signs::Glyph kLetterE = {".#####.", "##...##", "##...##", "#######",
                               "##.....", "##.....", "##...##", ".#####."};
const signs::Glyph kLetterM = {"##.###..###.", "###.####.###", "##...##...##", "##...##...##",
                               "##...##...##", "##...##...##", "##...##...##", "##...##...##"};
const signs::Glyph kLetterA = {".#####.", ".....##", ".....##", ".######",
                               "##...##", "##...##", "##..###", ".###.##"};
const signs::Glyph kLetterI = {"", "##", "##", "", "##", "##", "##", "##", "##", "##", "##", "##"};
const signs::Glyph kLetterL = {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##"};
constexpr int kXHeightTop = 4, kLetterGap = 2;

void draw_word(signs::Canvas& c, int x, int y, Rgba colour) {
  struct Placed {
    const signs::Glyph* glyph;
    int top;
  };
  for (const Placed& p : {Placed{&kLetterE, kXHeightTop}, Placed{&kLetterM, kXHeightTop},
                          Placed{&kLetterA, kXHeightTop}, Placed{&kLetterI, 0}, Placed{&kLetterL, 0}}) {
    c.glyph(*p.glyph, x, y + p.top, colour);
    x += signs::glyph_width(*p.glyph) + kLetterGap;
  }
}

// Where the envelope is and how it is turned. Its outline runs through the centres of its edge
// pixels, 40 by 21 pixel steps apart, so an unturned envelope covers 41 by 22 pixels.
struct Pose {
  double x, y;        // the centre, in picture pixels
  double turn = 0;    // degrees, counter-clockwise on the screen
  double across = 1;  // its height as it twists about its long axis; negative shows the back
  double along = 1;   // its length
};

class Envelope {
 public:
  explicit Envelope(const Pose& p)
      : pose_(p),
        cos_(std::cos(p.turn * std::numbers::pi / 180)),
        sin_(std::sin(p.turn * std::numbers::pi / 180)),
        half_u_(20 * p.along),
        half_v_(std::max(10.5 * std::abs(p.across), 0.75)) {}

  // Whether the pixel belongs to the envelope: its centre lies on it, and so do at least two of
  // its four neighbours' (a lone pixel poking out of a steep edge would look like a burr).
  bool covers(int x, int y) const {
    if (!centre_on(x, y)) return false;
    return centre_on(x - 1, y) + centre_on(x + 1, y) + centre_on(x, y - 1) + centre_on(x, y + 1) >= 2;
  }
  bool on_edge(int x, int y) const {
    return covers(x, y) && !(covers(x - 1, y) && covers(x + 1, y) && covers(x, y - 1) && covers(x, y + 1));
  }
  // The pixel at (u, v) on the envelope, both -1 to 1 from edge to edge; v runs from the flap's
  // edge to the bottom on the front and the other way on the back.
  std::pair<int, int> pixel(double u, double v) const {
    const double lu = u * half_u_, lv = v * half_v_ * (pose_.across < 0 ? -1 : 1);
    return {static_cast<int>(std::floor(pose_.x + lu * cos_ + lv * sin_)),
            static_cast<int>(std::floor(pose_.y - lu * sin_ + lv * cos_))};
  }

  void draw(signs::Canvas& c) const {
    // Thinner than about three pixels it is a streak: green on its upper side, blue on its lower.
    const bool streak = half_v_ < 1.3;
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        if (!covers(x, y)) continue;
        if (streak) {
          c.put(x, y, local(x, y).second < 0 ? kGreen : kBlue);
        } else {
          c.put(x, y, on_edge(x, y) ? kBlue : kGreen);
        }
      }
    }
    // Seen nearly edge-on the envelope is only a band; its markings show once it is wide enough.
    if (std::abs(pose_.across) < 0.4) return;
    if (pose_.across > 0) {  // the front: the flap's edges and the folds up from the lower corners
      mark(c, {-1, -1}, {0, 0.25});
      mark(c, {1, -1}, {0, 0.25});
      mark(c, {-1, 1}, {-0.3, 0});
      mark(c, {1, 1}, {0.3, 0});
    } else {  // the back: a stamp in the corner and a line of address
      const auto [x0, y0] = pixel(0.55, -0.6);
      const auto [x1, y1] = pixel(0.8, 0.0);
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
          if (covers(x, y) && !on_edge(x, y)) c.put(x, y, kBlue);
        }
      }
      mark(c, {-0.6, 0.3}, {0.3, 0.3});
    }
  }

 private:
  // The pixel's centre in the envelope's own axes, in pixels from its centre.
  std::pair<double, double> local(int x, int y) const {
    const double dx = x + 0.5 - pose_.x, dy = y + 0.5 - pose_.y;
    return {dx * cos_ - dy * sin_, dx * sin_ + dy * cos_};
  }
  bool centre_on(int x, int y) const {
    const auto [u, v] = local(x, y);
    return std::abs(u) <= half_u_ + 1e-9 && std::abs(v) <= half_v_ + 1e-9;
  }

  void mark(signs::Canvas& c, std::pair<double, double> from, std::pair<double, double> to) const {
    const auto [x0, y0] = pixel(from.first, from.second);
    const auto [x1, y1] = pixel(to.first, to.second);
    c.line(x0, y0, x1, y1, kBlack, [this](int x, int y) { return covers(x, y) && !on_edge(x, y); });
  }

  Pose pose_;
  double cos_, sin_, half_u_, half_v_;
};

IndexedImage finish(signs::Canvas& c) {
  IndexedImage out = c.indexed();
  pad_palette(out, 16);
  return out;
}

struct Word {
  int x;  // its left column; its top row is always row 2
  Rgba colour;
};

IndexedImage picture(const Pose& envelope, std::optional<Word> word = std::nullopt) {
  signs::Canvas c(kSize, kSize);
  if (word) draw_word(c, word->x, 2, word->colour);
  Envelope(envelope).draw(c);
  return finish(c);
}

}  // namespace

// The first picture stands 80 twips (4 pixels) left of the others on the stage and 460 twips
// higher, so its word is drawn 4 columns further right to keep it over the same spot.
std::vector<IndexedImage> draw_email_icon() {
  const Word green_word{5, kGreen}, blue_word{5, kBlue};
  return {
      picture({28.5, 38.0}, Word{9, kGreen}),  // the word above the stage, the envelope on it
      picture({24.5, 32.0}, green_word),       // both come down
      picture({25.0, 23.5, 20}, blue_word),    // the envelope tilts up over the word
      picture({25.0, 27.0, 45}, blue_word),    // and stands on its corner
      picture({25.0, 28.0, 90}),               // upright
      picture({25.5, 28.0, 90, 0.6}),          // twisting about its long axis ...
      picture({26.0, 27.5, 84, 0.15}),
      picture({27.0, 27.0, 78, -0.5}),         // ... showing its back ...
      picture({28.0, 26.5, 70, -0.12}),
      picture({30.0, 17.0, 55, 0.12, 0.6}),    // ... and flying off as a streak
      picture({35.0, 12.0, 50, 0.1, 0.4}),
      picture({39.0, 9.5, 42, 0.1, 0.32}),
  };
}

}  // namespace pelkin::make
