// The door with the exit sign beside the exit caption: a grey stone wall in a light-grey frame
// with an arched doorway. The violet door swings open to the right, the yellow light behind it
// widening from the left, and red letters build up "EXIT" on the light.

#include <cmath>
#include <cstdint>

#include "media/make/draw_signs_canvas.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

constexpr int kSize = 40;
constexpr int kWall0 = 2, kWall1 = 37;   // the wall inside the frame, both ways
constexpr int kDoor0 = 12, kDoor1 = 27;  // the doorway's columns
constexpr double kArchX = 20, kArchY = 14, kArchR = 8;  // its round top

constexpr Rgba kFrameLight{0xE8, 0xE8, 0xE8};
constexpr Rgba kFrame{0xC8, 0xC8, 0xC8};
constexpr Rgba kFrameDark{0xA0, 0xA0, 0xA0};
constexpr Rgba kStone{0x84, 0x84, 0x84};
constexpr Rgba kStoneDark{0x78, 0x78, 0x7C};
constexpr Rgba kStoneLight{0x9C, 0x9C, 0x9C};
constexpr Rgba kMortar{0x50, 0x50, 0x54};
constexpr Rgba kTrim{0xB0, 0xB0, 0xB0};
constexpr Rgba kTrimLight{0xC4, 0xC4, 0xC4};
constexpr Rgba kViolet{0x80, 0x40, 0xC0};
constexpr Rgba kVioletLight{0x9C, 0x60, 0xD8};
constexpr Rgba kVioletDark{0x48, 0x18, 0x78};
constexpr Rgba kKnob{0xC0, 0x90, 0x30};  // brass
constexpr Rgba kLight{0xFF, 0xC8, 0x10};
constexpr Rgba kLightCore{0xFF, 0xF0, 0x50};
constexpr Rgba kLetter{0xE0, 0x00, 0x00};

// Distance of the pixel's centre from the arch's centre, for pixels above the arch's springing.
double arch_distance(int x, int y) { return std::hypot(x + 0.5 - kArchX, y + 0.5 - kArchY); }

bool in_doorway(int x, int y) {
  if (x < kDoor0 || x > kDoor1 || y > kWall1) return false;
  return y >= kArchY || arch_distance(x, y) <= kArchR;
}

// The ring of dressed stones around the doorway: two pixels wide.
bool in_trim(int x, int y) {
  if (in_doorway(x, y) || y > kWall1) return false;
  if (y >= kArchY) return x >= kDoor0 - 2 && x <= kDoor1 + 2;
  return arch_distance(x, y) <= kArchR + 2;
}

void draw_wall(signs::Canvas& c) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int ring = std::min(std::min(x, y), std::min(kSize - 1 - x, kSize - 1 - y));
      if (ring == 0) {
        c.put(x, y, (x == kSize - 1 || y == kSize - 1) ? kFrameDark : kFrameLight);
      } else if (ring == 1) {
        c.put(x, y, kFrame);
      }
    }
  }
  // Courses of stones five rows high, joints every eight columns, every other course offset.
  for (int y = kWall0; y <= kWall1; ++y) {
    const int course = (y - kWall0) / 5, row = (y - kWall0) % 5;
    for (int x = kWall0; x <= kWall1; ++x) {
      const int shifted = x - kWall0 + (course % 2 ? 4 : 0);
      const int stone = shifted / 8, col = shifted % 8;
      Rgba colour = ((stone + course) % 3 == 0) ? kStoneDark : kStone;
      if (row == 0) colour = kStoneLight;
      if (row == 4 || col == 7) colour = kMortar;
      c.put(x, y, colour);
    }
  }
  for (int y = kWall0; y <= kWall1; ++y) {
    for (int x = kWall0; x <= kWall1; ++x) {
      if (!in_trim(x, y)) continue;
      const bool inner = y >= kArchY ? (x == kDoor0 - 1 || x == kDoor1 + 1) : arch_distance(x, y) <= kArchR + 1;
      c.put(x, y, inner ? kTrimLight : kTrim);
    }
  }
}

// The door shut or part open: hinged at the doorway's right side, its free edge at `edge` (the
// first column of the door); the light fills the doorway to the left of it.
void draw_door(signs::Canvas& c, int edge) {
  const int width = kDoor1 + 1 - edge;
  for (int y = 0; y <= kWall1; ++y) {
    for (int x = kDoor0; x <= kDoor1; ++x) {
      if (!in_doorway(x, y)) continue;
      if (x < edge) {
        c.put(x, y, (x == edge - 1 || x == kDoor0) ? kLight : kLightCore);
        continue;
      }
      // Four planks squeezed into the door's visible width.
      // Four planks squeezed into the door's visible width, each lit at its left and with a
      // dark joint at its right, sampled at the pixel's centre.
      const double across = std::fmod((x - edge + 0.5) * 16.0 / width, 4.0);
      Rgba colour = across < 1 ? kVioletLight : across >= 3 ? kVioletDark : kViolet;
      if (x == edge || x == kDoor1) colour = kVioletDark;
      if (y == 19 || y == 31) colour = kVioletDark;  // the cross battens
      c.put(x, y, colour);
    }
  }
  if (width >= 12) {
    c.put(edge + 2, 25, kKnob);
    c.put(edge + 2, 26, kKnob);
  }
}

// The open doorway: light all through it, the open door a dark sliver at its right side.
void draw_open(signs::Canvas& c) {
  for (int y = 0; y <= kWall1; ++y) {
    for (int x = kDoor0; x <= kDoor1; ++x) {
      if (!in_doorway(x, y)) continue;
      Rgba colour = (x == kDoor0 || x == kDoor1 - 2) ? kLight : kLightCore;
      if (x >= kDoor1 - 1) colour = x == kDoor1 ? kVioletDark : kViolet;
      c.put(x, y, colour);
    }
  }
}

const signs::Glyph kE = {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"};
const signs::Glyph kX = {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"};
const signs::Glyph kI = {"###", " # ", " # ", " # ", " # ", " # ", "###"};
const signs::Glyph kT = {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "};

// The letters of "EXIT" to show: 0 to 4 of them, "EX" above "IT".
void draw_letters(signs::Canvas& c, int count) {
  constexpr int top = 14, bottom = 23;
  if (count >= 1) c.glyph(kE, 13, top, kLetter);
  if (count >= 2) c.glyph(kX, 19, top, kLetter);
  if (count >= 3) c.glyph(kI, 14, bottom, kLetter);
  if (count >= 4) c.glyph(kT, 19, bottom, kLetter);
}

IndexedImage picture(int door_edge, int letters) {
  signs::Canvas c(kSize, kSize);
  draw_wall(c);
  if (door_edge <= kDoor1) {
    draw_door(c, door_edge);
  } else {
    draw_open(c);
    draw_letters(c, letters);
  }
  return c.indexed(/*opaque=*/true);
}

}  // namespace

std::vector<IndexedImage> draw_exit_door() {
  constexpr int kOpen = kDoor1 + 1;
  return {
      picture(kDoor0, 0),       // shut
      picture(kDoor0 + 4, 0),   // swinging open
      picture(kDoor0 + 8, 0),
      picture(kDoor0 + 12, 0),
      picture(kOpen, 0),        // open and lit
      picture(kOpen, 1),        // E
      picture(kOpen, 2),        // EX
      picture(kOpen, 3),        // EX, I
      picture(kOpen, 4),        // EXIT
  };
}

}  // namespace pelkin::make
