// The six pictures of the story scene as files: their headers, their drawn parts on pure black,
// what they show, and that writing them again gives the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/bmp.h"
#include "media/catalogue.h"
#include "media/make/pictures.h"
#include "tests/media/pictures_files.h"

namespace pelkin {
namespace {

struct Rect {
  int left, top, right, bottom;  // both ends included
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct PictureCase {
  const char* name;
  int width, height;
  std::vector<Rect> drawn;  // where the drawing lies; everything else is black
};

const std::vector<PictureCase>& picture_cases() {
  static const std::vector<PictureCase> cases = {
      {"lotus_bud", 42, 152, {{1, 1, 40, 147}}},
      {"lotus_leaf", 183, 282, {{1, 1, 181, 281}}},
      {"froglet_leap", 332, 126, {{207, 1, 304, 83}, {2, 101, 9, 123}}},
      {"next_arrow_right", 124, 97, {{58, 50, 119, 95}}},
      {"next_arrow_up", 115, 99, {{65, 34, 110, 96}}},
      {"next_arrow_left", 148, 90, {{58, 52, 141, 88}}},
  };
  return cases;
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}

bool black(std::uint32_t argb) { return (argb & 0xFFFFFF) == 0; }
int red(std::uint32_t p) { return p >> 16 & 0xFF; }
int green(std::uint32_t p) { return p >> 8 & 0xFF; }
int blue(std::uint32_t p) { return p & 0xFF; }

formats::Bitmap read_picture(const std::string& name) { return formats::read_bmp(test::written(name + ".bmp")); }

TEST(PictureFiles, Are24BitBottomUpWithTheColourCubeTable) {
  for (const auto& c : picture_cases()) {
    SCOPED_TRACE(c.name);
    const auto f = test::written(std::string(c.name) + ".bmp");
    const std::size_t stride = (static_cast<std::size_t>(c.width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(f.size(), 918 + stride * c.height);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(u32_at(f, 2), f.size());
    EXPECT_EQ(u32_at(f, 10), 918u);                     // headers and a 216-entry table
    EXPECT_EQ(u32_at(f, 14), 40u);                      // info header
    EXPECT_EQ(u32_at(f, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(u32_at(f, 22), static_cast<std::uint32_t>(c.height));  // positive: rows bottom-up
    EXPECT_EQ(u32_at(f, 26), 1u | 24u << 16);           // one plane, 24 bits a pixel
    EXPECT_EQ(u32_at(f, 30), 0u);                       // uncompressed
    EXPECT_EQ(u32_at(f, 38), 2834u);
    EXPECT_EQ(u32_at(f, 42), 2834u);
    EXPECT_EQ(u32_at(f, 46), 216u);
    const formats::Bitmap b = formats::read_bmp(f);
    EXPECT_EQ(b.colour_table, formats::colour_cube_table());
    // Row padding bytes are zero.
    for (int row = 0; row < c.height; ++row) {
      for (std::size_t i = static_cast<std::size_t>(c.width) * 3; i < stride; ++i) {
        ASSERT_EQ(f[918 + row * stride + i], 0) << "row " << row;
      }
    }
  }
}

TEST(PictureFiles, DrawingsFillTheirDrawnPartsExactlyOnPureBlack) {
  for (const auto& c : picture_cases()) {
    SCOPED_TRACE(c.name);
    const formats::Bitmap b = read_picture(c.name);
    ASSERT_EQ(b.width, c.width);
    ASSERT_EQ(b.height, c.height);
    for (const Rect& part : c.drawn) {
      Rect got{c.width, c.height, -1, -1};
      int lit = 0;
      for (int y = part.top; y <= part.bottom; ++y) {
        for (int x = part.left; x <= part.right; ++x) {
          if (black(b.at(x, y))) continue;
          ++lit;
          got = {std::min(got.left, x), std::min(got.top, y), std::max(got.right, x), std::max(got.bottom, y)};
        }
      }
      EXPECT_EQ(got.left, part.left);
      EXPECT_EQ(got.top, part.top);
      EXPECT_EQ(got.right, part.right);
      EXPECT_EQ(got.bottom, part.bottom);
      // A real drawing, not a few stray pixels at the corners.
      const int area = (part.right - part.left + 1) * (part.bottom - part.top + 1);
      EXPECT_GT(lit, area / 5);
    }
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = std::any_of(c.drawn.begin(), c.drawn.end(), [&](const Rect& r) { return r.contains(x, y); });
        if (!inside) {
          ASSERT_EQ(b.at(x, y), 0xFF000000u) << "(" << x << ", " << y << ")";
        }
      }
    }
  }
}

// On the story scene other controls lie in front of parts of some pictures; those parts are
// black, so nothing drawn is hidden.
TEST(PictureFiles, PartsThatOtherControlsCoverAreBlack) {
  const struct {
    const char* picture;
    Rect covered;
  } cases[] = {
      {"next_arrow_right", {48, 0, 123, 32}},  // the question mark's player
      {"next_arrow_right", {0, 40, 48, 96}},   // a tadpole's player
      {"next_arrow_up", {0, 0, 96, 8}},        // the mother frog's player
      {"next_arrow_left", {96, 0, 147, 32}},   // the closing caption
      {"next_arrow_left", {0, 48, 0, 89}},     // the turtle's player
      {"lotus_leaf", {40, 280, 182, 281}},     // the caption asking the carp
      {"lotus_leaf", {80, 0, 160, 0}},         // the young frog's player
      {"lotus_bud", {40, 72, 41, 120}},        // the call to the mother frog
      {"froglet_leap", {96, 0, 272, 0}},       // the call to the turtle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const formats::Bitmap b = read_picture(c.picture);
    for (int y = c.covered.top; y <= c.covered.bottom; ++y) {
      for (int x = c.covered.left; x <= c.covered.right; ++x) {
        ASSERT_TRUE(black(b.at(x, y))) << "(" << x << ", " << y << ")";
      }
    }
  }
}

// Coarse checks of what each picture shows, by the colours in a few places.
TEST(PictureFiles, ShowTheirSubjectsInTheirColours) {
  auto count = [](const formats::Bitmap& b, Rect r, auto pred) {
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) n += pred(b.at(x, y)) ? 1 : 0;
    }
    return n;
  };
  auto pinkish = [](std::uint32_t p) { return red(p) > 180 && red(p) > green(p) + 10 && blue(p) > green(p); };
  auto greenish = [](std::uint32_t p) { return green(p) > red(p) + 30 && green(p) > blue(p) + 30; };
  auto dark_green = [](std::uint32_t p) { return green(p) < 110 && green(p) > red(p) + 15 && green(p) > blue(p); };
  auto pale = [](std::uint32_t p) { return red(p) > 180 && green(p) > 180 && blue(p) > 160; };

  const formats::Bitmap bud = read_picture("lotus_bud");
  EXPECT_GT(count(bud, {1, 1, 40, 55}, pinkish), 800);    // the bud at the top
  EXPECT_GT(count(bud, {1, 80, 40, 147}, greenish), 150);  // the stem below
  EXPECT_EQ(count(bud, {1, 80, 40, 147}, pinkish), 0);

  const formats::Bitmap leaf = read_picture("lotus_leaf");
  EXPECT_GT(count(leaf, {1, 1, 181, 170}, greenish), 18000);
  EXPECT_TRUE(dark_green(leaf.at(93, 92)));  // the dark centre
  EXPECT_GT(count(leaf, {1, 250, 60, 281}, greenish), 100);  // the stem reaches the lower left
  EXPECT_EQ(count(leaf, {120, 200, 182, 281}, greenish), 0);

  const formats::Bitmap frog = read_picture("froglet_leap");
  EXPECT_GT(count(frog, {207, 1, 304, 83}, greenish), 1500);
  EXPECT_GT(count(frog, {2, 101, 9, 123}, pale), 90);  // the pale oval

  // Each arrow: a green body with dark green letters on it.
  for (const char* name : {"next_arrow_right", "next_arrow_up", "next_arrow_left"}) {
    SCOPED_TRACE(name);
    const formats::Bitmap arrow = read_picture(name);
    const Rect all{0, 0, arrow.width - 1, arrow.height - 1};
    EXPECT_GT(count(arrow, all, greenish), 1000);
    EXPECT_GT(count(arrow, all, [](std::uint32_t p) { return green(p) < 90 && green(p) > 40 && red(p) < 30; }),
              60);
  }
}

// The word on each arrow reads the way its arrow wants: the left arrow's "NEXT" starts with the
// N's left stem, the right arrow's is its mirror image, the up arrow's runs down the shaft.
TEST(PictureFiles, ArrowLettersFaceTheirWays) {
  auto letter_columns = [](const formats::Bitmap& b, Rect r, bool along_y) {
    // For each column (or row) of `r`, how many dark letter pixels it holds.
    std::vector<int> ink;
    const int n = along_y ? r.bottom - r.top + 1 : r.right - r.left + 1;
    for (int i = 0; i < n; ++i) {
      int k = 0;
      const int m = along_y ? r.right - r.left + 1 : r.bottom - r.top + 1;
      for (int j = 0; j < m; ++j) {
        const std::uint32_t p = along_y ? b.at(r.left + j, r.top + i) : b.at(r.left + i, r.top + j);
        k += (green(p) < 90 && red(p) < 30 && green(p) > 40) ? 1 : 0;
      }
      ink.push_back(k);
    }
    return ink;
  };
  const formats::Bitmap left = read_picture("next_arrow_left");
  const formats::Bitmap right = read_picture("next_arrow_right");
  const formats::Bitmap up = read_picture("next_arrow_up");
  const auto l = letter_columns(left, {84, 64, 138, 77}, false);
  const auto r = letter_columns(right, {62, 65, 100, 80}, false);
  const auto u = letter_columns(up, {80, 50, 96, 93}, true);
  // The word's first and last columns of ink: an N begins with a full stem; a T ends with a
  // bar only.
  auto first = [](const std::vector<int>& v) { return std::find_if(v.begin(), v.end(), [](int k) { return k > 0; }); };
  auto last = [](const std::vector<int>& v) { return std::find_if(v.rbegin(), v.rend(), [](int k) { return k > 0; }); };
  EXPECT_GE(*first(l), 8);  // N's stem on the left
  EXPECT_LE(*last(l), 3);   // T's bar on the right
  EXPECT_LE(*first(r), 3);  // mirrored: T's bar on the left
  EXPECT_GE(*last(r), 8);   // N's stem on the right
  EXPECT_GE(*first(u), 8);  // read from the tip: N at the top
  EXPECT_LE(*last(u), 3);
}

TEST(PictureFiles, SurviveAWriteAndReadPixelForPixel) {
  const struct {
    const char* name;
    formats::Bitmap (*draw)();
  } cases[] = {{"lotus_bud", make::draw_lotus_bud},           {"lotus_leaf", make::draw_lotus_leaf},
               {"froglet_leap", make::draw_froglet_leap},     {"next_arrow_right", make::draw_next_arrow_right},
               {"next_arrow_up", make::draw_next_arrow_up},   {"next_arrow_left", make::draw_next_arrow_left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const formats::Bitmap drawn = c.draw();
    const formats::Bitmap back = formats::read_bmp(formats::write_bmp(drawn));
    ASSERT_EQ(back.width, drawn.width);
    ASSERT_EQ(back.height, drawn.height);
    EXPECT_EQ(back.pixels, drawn.pixels);
    EXPECT_EQ(back.pixels, read_picture(c.name).pixels);
  }
}

TEST(PictureFiles, AreTheSameAtEveryRunAndInTheProgram) {
  const auto again = std::filesystem::temp_directory_path() / ("pelkin_pictures_again_" + std::to_string(getpid()));
  std::filesystem::remove_all(again);
  std::filesystem::create_directories(again);
  make::write_pictures(again);
  for (const char* file : {"lotus_bud.bmp", "lotus_leaf.bmp", "froglet_leap.bmp", "next_arrow_right.bmp",
                           "next_arrow_up.bmp", "next_arrow_left.bmp", "app_icon.ico", "hand_pointer.ico"}) {
    SCOPED_TRACE(file);
    const auto bytes = test::written(file);
    EXPECT_EQ(test::read_whole_file(again / file), bytes);
    const std::string name = std::string(file).substr(0, std::string(file).size() - 4);
    const auto embedded = std::string(file).ends_with(".bmp") ? media::picture(name) : media::icon(name);
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), bytes.begin(), bytes.end()));
  }
  std::filesystem::remove_all(again);
}

}  // namespace
}  // namespace pelkin
