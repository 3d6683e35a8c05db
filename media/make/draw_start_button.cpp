// The start button of the title screen: a grey square plate carrying a large glossy red push
// button, a small red lamp at the plate's top right corner and a white mouse arrow at its lower
// left pointing at the button. Drawn pixel by pixel: at 30 by 30 every pixel is placed.

#include <cmath>

#include "media/make/draw_signs_canvas.h"
#include "media/make/drawings.h"
#include "media/make/indexed.h"

namespace pelkin::make {
namespace {

constexpr int kSize = 30;
constexpr int kPlate0 = 0, kPlate1 = 27;  // the plate's columns
constexpr int kPlateTop = 2, kPlateBottom = 27;
constexpr int kSideTop = 7;  // the plate's shaded side, columns 28..29, from this row down

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kPlateLight{0xF4, 0xF4, 0xF4};
constexpr Rgba kPlate{0xC0, 0xC0, 0xC4};
constexpr Rgba kPlateShade{0x90, 0x90, 0x98};
constexpr Rgba kPlateDark{0x60, 0x60, 0x68};
constexpr Rgba kSide{0x48, 0x48, 0x50};
constexpr Rgba kSideDark{0x30, 0x30, 0x38};
constexpr Rgba kBezel{0x28, 0x28, 0x28};
constexpr Rgba kRim{0x80, 0x00, 0x00};
constexpr Rgba kRedDark{0xB0, 0x00, 0x08};
constexpr Rgba kRed{0xE0, 0x10, 0x10};
constexpr Rgba kRedBright{0xFF, 0x40, 0x30};
constexpr Rgba kGloss{0xFF, 0x98, 0x90};
constexpr Rgba kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgba kBlack{0x00, 0x00, 0x00};
constexpr Rgba kArrowShade{0xC8, 0xC8, 0xD0};

// The push button: a circle on the plate inside a dark bezel.
constexpr double kButtonX = 14.5, kButtonY = 15.0, kButtonR = 8.6;

void draw_plate(signs::Canvas& c) {
  for (int y = kPlateTop; y <= kPlateBottom; ++y) {
    for (int x = kPlate0; x <= kPlate1; ++x) {
      Rgba colour = kPlate;
      if (y == kPlateTop || x == kPlate0) colour = kPlateLight;
      if (y == kPlateBottom || x == kPlate1) colour = kPlateDark;
      if ((y == kPlateBottom - 1 && x > kPlate0) || (x == kPlate1 - 1 && y > kPlateTop)) {
        if (colour == kPlate) colour = kPlateShade;
      }
      c.put(x, y, colour);
    }
  }
  for (int y = kSideTop; y <= kPlateBottom; ++y) {
    c.put(kPlate1 + 1, y, kSide);
    c.put(kPlate1 + 2, y, kSideDark);
  }
}

void draw_button(signs::Canvas& c) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x + 0.5 - kButtonX, dy = y + 0.5 - kButtonY;
      const double d = std::hypot(dx, dy);
      if (d > kButtonR + 2.5) continue;
      if (d > kButtonR + 1.5) {  // the bezel's shadow on the plate, at its lower right
        if (dx + dy > 4) c.put(x, y, kPlateShade);
        continue;
      }
      if (d > kButtonR + 0.5) {
        c.put(x, y, kBezel);
        continue;
      }
      if (d > kButtonR - 0.7) {
        c.put(x, y, kRim);
        continue;
      }
      // A dome lit from the upper left: the light falls off across the button.
      const double light = -(dx + dy) / (kButtonR * std::sqrt(2.0));  // -1 (lower right) .. 1 (upper left)
      Rgba colour = light > 0.35 ? kRedBright : light > -0.45 ? kRed : kRedDark;
      // The glossy highlight: an oval at the upper left, with a white glint in it.
      const double gx = (dx + 3.6) / 3.2, gy = (dy + 3.8) / 2.2;
      if (gx * gx + gy * gy <= 1.0) colour = kGloss;
      if (std::abs(dx + 4.0) < 1.0 && std::abs(dy + 4.0) < 0.6) colour = kWhite;
      // A faint reflection along the lower right edge.
      if (d > kButtonR - 2.2 && dx + dy > 7.5) colour = kRedBright;
      c.put(x, y, colour);
    }
  }
}

// The lamp: 'X' its dark setting, 'r' the red glass, 'g' a glint, 'd' the glass's shaded side.
const signs::Glyph kLamp = {
    " XXX ",
    "XgrrX",
    "XrrrX",
    "XrrdX",
    " XXX ",
};

void draw_lamp(signs::Canvas& c, int x, int y) {
  c.paint(kLamp, x, y, {{'X', kBezel}, {'r', kRed}, {'g', kGloss}, {'d', kRedDark}});
}

// The mouse arrow: the usual pointer, mirrored to point up and to the right, its tail running
// down to the left. 'X' is its black outline, 'W' its white body, 's' the shaded side of the
// body; '-' cuts the plate away around the arrow, so it stands out of the plate's corner.
const signs::Glyph kArrow = {
    "       X",
    "      XX",
    "     XWX",
    "    XWWX",
    "---XWWsX",
    "--XWWWsX",
    "-XWWWWsX",
    "XWWWWWsX",
    "XXXXWWsX",
    "--XWWXsX",
    "-XWWX XX",
    "XWWX   X",
    "XWWX",
    "-XX---",
};

void draw_arrow(signs::Canvas& c, int x, int y) {
  c.paint(kArrow, x, y, {{'X', kBlack}, {'W', kWhite}, {'s', kArrowShade}, {'-', kClear}});
}

}  // namespace

IndexedImage draw_start_button() {
  signs::Canvas c(kSize, kSize);
  draw_plate(c);
  draw_button(c);
  draw_lamp(c, 22, 3);
  draw_arrow(c, 0, 14);
  IndexedImage out = c.indexed();
  pad_palette(out, 32);
  return out;
}

}  // namespace pelkin::make
