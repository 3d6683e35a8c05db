// The sign pictures: the e-mail sign, the running arrow, the exit door and the start button.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

bool opaque(Rgba c) { return c.a == 255; }
bool clear(Rgba c) { return c.a == 0; }

struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "x " << b.x0 << ".." << b.x1 << ", y " << b.y0 << ".." << b.y1;
}

// The box around the opaque pixels in rows first_row..last_row.
Box drawn_box(const IndexedImage& im, int first_row = 0, int last_row = 1 << 20) {
  Box b;
  for (int y = std::max(first_row, 0); y <= std::min(last_row, im.height - 1); ++y) {
    for (int x = 0; x < im.width; ++x) {
      if (!opaque(im.at(x, y))) continue;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
  }
  return b;
}

int count_pixels(const IndexedImage& im, const std::function<bool(Rgba)>& pred) {
  int n = 0;
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) n += pred(im.at(x, y));
  }
  return n;
}

std::vector<IndexedImage> start_button_pictures() { return {draw_start_button()}; }

struct PictureSet {
  std::string name;
  std::function<std::vector<IndexedImage>()> draw;
  std::size_t count;
  int width, height;
  std::size_t table_size;  // 0: any size up to 256
  int transparent_entries;
};

const std::vector<PictureSet>& picture_sets() {
  static const std::vector<PictureSet> sets = {
      {"email_icon", draw_email_icon, 12, 50, 50, 16, 1},
      {"restart_arrow", draw_restart_arrow, 38, 42, 34, 0, 1},
      {"exit_door", draw_exit_door, 9, 40, 40, 0, 0},
      {"start_button", start_button_pictures, 1, 30, 30, 32, 1},
  };
  return sets;
}

// Sizes, colour tables with exactly one fully transparent entry (or none for the opaque
// pictures) and every other entry fully opaque, indices inside the table, and the same bytes
// at every run.
TEST(SignPictures, ShapesTablesAndReproducibility) {
  for (const PictureSet& set : picture_sets()) {
    SCOPED_TRACE(set.name);
    const std::vector<IndexedImage> pictures = set.draw();
    ASSERT_EQ(pictures.size(), set.count);
    const std::vector<IndexedImage> again = set.draw();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      SCOPED_TRACE("picture " + std::to_string(i + 1));
      const IndexedImage& im = pictures[i];
      EXPECT_EQ(im.width, set.width);
      EXPECT_EQ(im.height, set.height);
      ASSERT_EQ(im.pixels.size(), static_cast<std::size_t>(set.width) * set.height);
      if (set.table_size != 0) {
        EXPECT_EQ(im.palette.size(), set.table_size);
      } else {
        EXPECT_LE(im.palette.size(), 256u);
      }
      EXPECT_EQ(std::count_if(im.palette.begin(), im.palette.end(), clear), set.transparent_entries);
      for (const Rgba& c : im.palette) EXPECT_TRUE(clear(c) || opaque(c)) << "alpha " << int{c.a};
      const auto top_index = *std::max_element(im.pixels.begin(), im.pixels.end());
      EXPECT_LT(top_index, im.palette.size());
      EXPECT_EQ(im.pixels, again[i].pixels);
      EXPECT_EQ(im.palette, again[i].palette);
    }
  }
}

// ---- the e-mail sign

constexpr Rgba kGreen{0x49, 0xB6, 0x55}, kBlue{0x00, 0x00, 0xFF}, kBlack{0x00, 0x00, 0x00};

TEST(EmailIcon, UsesOnlyGreenBlueAndBlack) {
  std::set<std::tuple<int, int, int>> used;
  for (const IndexedImage& im : draw_email_icon()) {
    for (int y = 0; y < im.height; ++y) {
      for (int x = 0; x < im.width; ++x) {
        const Rgba c = im.at(x, y);
        if (opaque(c)) used.insert({c.r, c.g, c.b});
      }
    }
  }
  const std::set<std::tuple<int, int, int>> expected = {{0x49, 0xB6, 0x55}, {0, 0, 0xFF}, {0, 0, 0}};
  EXPECT_EQ(used, expected);
}

// Where the word and the envelope stand, in picture pixels: the first picture is placed 80
// twips left of and 460 above the stage's corner, the others at the corner.
TEST(EmailIcon, DrawnPartsStandWhereTheMovieNeedsThem) {
  struct Case {
    int picture;
    int first_row, last_row;  // the rows looked at
    Box box;
    const char* what;
  };
  const Case cases[] = {
      {1, 0, 19, {9, 2, 46, 13}, "the word, stage x 100..860, y -420..-180"},
      {1, 20, 49, {8, 27, 48, 48}, "the envelope, stage x 80..900, y 80..520"},
      {2, 0, 16, {5, 2, 42, 13}, "the word, stage y 40..280"},
      {2, 17, 49, {4, 21, 44, 42}, "the envelope, stage y 420..860"},
      {12, 0, 49, {34, 5, 43, 13}, "the streak, stage x 680..880, y 100..280"},
  };
  const std::vector<IndexedImage> pictures = draw_email_icon();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("picture ") + std::to_string(c.picture) + ": " + c.what);
    EXPECT_EQ(drawn_box(pictures[c.picture - 1], c.first_row, c.last_row), c.box);
  }
}

// The first picture: a green word; a green envelope with a blue border all round and black flap
// lines inside.
TEST(EmailIcon, FirstPictureIsAGreenWordOverABorderedEnvelope) {
  const IndexedImage im = draw_email_icon()[0];
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < im.width; ++x) {
      EXPECT_TRUE(clear(im.at(x, y)) || im.at(x, y) == kGreen) << "the word at " << x << "," << y;
    }
  }
  for (int x = 8; x <= 48; ++x) {
    EXPECT_EQ(im.at(x, 27), kBlue) << "top border at x " << x;
    EXPECT_EQ(im.at(x, 48), kBlue) << "bottom border at x " << x;
  }
  for (int y = 27; y <= 48; ++y) {
    EXPECT_EQ(im.at(8, y), kBlue) << "left border at y " << y;
    EXPECT_EQ(im.at(48, y), kBlue) << "right border at y " << y;
  }
  int green = 0, black = 0;
  for (int y = 28; y <= 47; ++y) {
    for (int x = 9; x <= 47; ++x) {
      green += im.at(x, y) == kGreen;
      black += im.at(x, y) == kBlack;
    }
  }
  EXPECT_GT(green, black * 3);
  EXPECT_GT(black, 40);  // the flap's two edges run across the envelope
}

// The word turns from green (pictures 1 and 2) to blue (3 and 4); pictures 5 to 12 show only
// the envelope.
TEST(EmailIcon, WordTurnsBlueThenGoes) {
  const std::vector<IndexedImage> pictures = draw_email_icon();
  auto colours_in_word_corner = [](const IndexedImage& im) {
    // The word's first letter, left of anything the envelope covers in these pictures.
    std::set<std::tuple<int, int, int>> s;
    for (int y = 2; y <= 13; ++y) {
      for (int x = 5; x <= 11; ++x) {
        const Rgba c = im.at(x, y);
        if (opaque(c)) s.insert({c.r, c.g, c.b});
      }
    }
    return s;
  };
  using Colours = std::set<std::tuple<int, int, int>>;
  EXPECT_EQ(colours_in_word_corner(pictures[1]), (Colours{{0x49, 0xB6, 0x55}}));
  EXPECT_EQ(colours_in_word_corner(pictures[2]), (Colours{{0, 0, 0xFF}}));
  EXPECT_EQ(colours_in_word_corner(pictures[3]), (Colours{{0, 0, 0xFF}}));
  for (int i = 4; i < 12; ++i) {
    EXPECT_TRUE(colours_in_word_corner(pictures[i]).empty()) << "picture " << i + 1;
  }
}

// ---- the running arrow

constexpr int kFaceX = 2, kFaceWidth = 38;

// Each picture's face is the one before moved one pixel to the left, what leaves at the left
// coming in at the right; the last picture leads back to the first. Nothing else changes.
TEST(RestartArrow, ArrowRunsOnePixelLeftPerPictureAndWraps) {
  const std::vector<IndexedImage> pictures = draw_restart_arrow();
  ASSERT_EQ(pictures.size(), static_cast<std::size_t>(kFaceWidth));
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    const IndexedImage& now = pictures[k];
    const IndexedImage& next = pictures[(k + 1) % pictures.size()];
    int mismatches = 0;
    for (int y = 0; y < now.height; ++y) {
      for (int x = 0; x < now.width; ++x) {
        const bool on_face = x >= kFaceX && x < kFaceX + kFaceWidth;
        const int from = on_face ? kFaceX + (x - kFaceX + 1) % kFaceWidth : x;
        mismatches += next.at(x, y) != now.at(from, y);
      }
    }
    EXPECT_EQ(mismatches, 0) << "picture " << k + 2 << " against picture " << k + 1;
    EXPECT_NE(now.pixels, next.pixels) << "the arrow does not move after picture " << k + 1;
  }
}

TEST(RestartArrow, RedButtonWithBlueArrowInItsDrawnRows) {
  for (const IndexedImage& im : draw_restart_arrow()) {
    EXPECT_EQ(drawn_box(im).y0, 1);  // stage y 20..640
    EXPECT_EQ(drawn_box(im).y1, 31);
    const int blue = count_pixels(im, [](Rgba c) { return opaque(c) && c.b > 2 * c.r && c.b > 128; });
    const int red = count_pixels(im, [](Rgba c) { return opaque(c) && c.r > 2 * c.b && c.r > 2 * c.g; });
    EXPECT_GT(blue, 100);
    EXPECT_GT(red, blue);
  }
}

// ---- the exit door

bool yellow(Rgba c) { return c.r > 200 && c.g > 150 && c.b < 140; }
bool violet(Rgba c) { return c.b > c.g + 60 && c.r > c.g + 20; }
bool red(Rgba c) { return c.r > 180 && c.g < 80 && c.b < 80; }

TEST(ExitDoor, DoorOpensOntoYellowLight) {
  const std::vector<IndexedImage> pictures = draw_exit_door();
  // Shut, swinging open, open: the light widens and the violet door gives way.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    EXPECT_LT(count_pixels(pictures[i], yellow), count_pixels(pictures[i + 1], yellow));
    EXPECT_GT(count_pixels(pictures[i], violet), count_pixels(pictures[i + 1], violet));
  }
  EXPECT_EQ(count_pixels(pictures[0], yellow), 0);
  EXPECT_GT(count_pixels(pictures[0], violet), 300);
  for (const IndexedImage& im : pictures) EXPECT_EQ(count_pixels(im, clear), 0);
}

// The wall and its frame stay put: the pictures differ only within the doorway.
TEST(ExitDoor, OnlyTheDoorwayChanges) {
  const std::vector<IndexedImage> pictures = draw_exit_door();
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (x >= 10 && x <= 29) continue;
        ASSERT_EQ(pictures[i].at(x, y), pictures[0].at(x, y)) << "picture " << i + 1 << " at " << x << "," << y;
      }
    }
  }
}

// Pictures 5 to 9: the lit doorway, then "E", "EX", "EX" and "I", "EXIT" built up in red: each
// keeps the letters before it and adds red only.
TEST(ExitDoor, LettersBuildUpInRed) {
  const std::vector<IndexedImage> pictures = draw_exit_door();
  EXPECT_EQ(count_pixels(pictures[4], red), 0);
  for (int i = 5; i < 9; ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    const IndexedImage &before = pictures[i - 1], &now = pictures[i];
    int added = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (before.at(x, y) == now.at(x, y)) continue;
        ASSERT_TRUE(red(now.at(x, y)) && yellow(before.at(x, y))) << "at " << x << "," << y;
        ++added;
      }
    }
    EXPECT_GE(added, 9);  // at least a letter's worth of pixels
  }
}

// ---- the start button

TEST(StartButton, TransparentPixelsAreTheStatedOnes) {
  const IndexedImage im = draw_start_button();
  EXPECT_EQ(count_pixels(im, clear), 143);
  for (int x = 0; x < 30; ++x) {
    for (int y : {0, 1, 28, 29}) EXPECT_TRUE(clear(im.at(x, y))) << x << "," << y;
  }
  for (int y = 2; y <= 6; ++y) {
    for (int x : {28, 29}) EXPECT_TRUE(clear(im.at(x, y))) << "notch at " << x << "," << y;
  }
  // The other thirteen at the lower left.
  int lower_left = 0;
  for (int y = 2; y <= 27; ++y) {
    for (int x = 0; x < 30; ++x) {
      if (!clear(im.at(x, y)) || (x >= 28 && y <= 6)) continue;
      EXPECT_TRUE(x < 10 && y >= 15) << "stray transparent pixel at " << x << "," << y;
      ++lower_left;
    }
  }
  EXPECT_EQ(lower_left, 13);
}

TEST(StartButton, RedButtonLampAndWhiteArrow) {
  const IndexedImage im = draw_start_button();
  auto count_in = [&](int x0, int y0, int x1, int y1, bool (*pred)(Rgba)) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) n += pred(im.at(x, y));
    }
    return n;
  };
  auto grey = [](Rgba c) { return opaque(c) && c.r == c.g && c.g + 8 >= c.b && c.r > 0x80 && c.r < 0xF8; };
  auto white = [](Rgba c) { return c == Rgba{255, 255, 255, 255}; };
  EXPECT_GT(count_in(8, 8, 21, 22, red), 100) << "a large red button in the middle";
  EXPECT_GT(count_in(21, 2, 27, 8, red), 4) << "the lamp at the top right";
  EXPECT_GT(count_in(0, 14, 9, 27, white), 25) << "the white arrow at the lower left";
  EXPECT_GT(count_in(0, 2, 27, 27, grey), 150) << "the grey plate";
}

}  // namespace
}  // namespace pelkin::make
