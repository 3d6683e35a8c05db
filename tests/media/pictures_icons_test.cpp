// The program icon and the hand pointer as icon files: their structure, colours, masks, and
// where the hand's fingertip and hot spot lie.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "formats/ico.h"
#include "media/make/pictures.h"
#include "tests/media/pictures_files.h"

namespace pelkin {
namespace {

// Builds a little-endian 32-bit value from four bytes starting at at; the top byte is widened to
// uint32 before shifting so that a value reaching bit 31 does not overflow int. For example, the
// bytes 0x28 0 0 0 give 40.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
// Little-endian 16-bit read; for example, the bytes 0x01 0x00 give 1.
std::uint16_t u16_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Inclusive pixel bounds, compared member by member so a test can check a whole box in one
// expectation.
struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
};

// The bounding box of the opaque pixels.
Box opaque_box(const formats::IconImage& im) {
  // Starts inverted (left at width, right at -1) so the first opaque pixel sets all four sides; an
  // image with no opaque pixel returns this inverted box unchanged.
  Box b{im.width, im.height, -1, -1};
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      if (im.transparent_at(x, y)) continue;
      b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
    }
  }
  return b;
}

// Looks the pixel's index up in the palette; the result is compared with 0xRRGGBB constants in the
// tests below.
std::uint32_t colour_at(const formats::IconImage& im, int x, int y) { return im.palette[im.index_at(x, y)]; }

// Opaque colours in use, and every table entry in use (transparent pixels included).
std::set<std::uint32_t> opaque_colours(const formats::IconImage& im) {
  std::set<std::uint32_t> out;
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      if (!im.transparent_at(x, y)) out.insert(colour_at(im, x, y));
    }
  }
  return out;
}
// Collects every distinct index in the pixel data, whether or not the mask hides that pixel.
std::set<int> indices_used(const formats::IconImage& im) { return {im.indices.begin(), im.indices.end()}; }

// A transparent pixel over a colour other than black inverts the screen under it.
void expect_no_inverting_pixel(const formats::IconImage& im) {
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      if (im.transparent_at(x, y)) {
        // ASSERT stops at the first offending pixel, so a bad mask reports one coordinate instead
        // of hundreds.
        ASSERT_EQ(colour_at(im, x, y), 0x000000u) << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(IconFiles, DirectoriesDescribeTheirImages) {
  const struct {
    const char* file;
    std::vector<std::vector<int>> entries;  // width, height, colour count, bits, bytes
  } cases[] = {
      {"app_icon.ico", {{32, 32, 0, 8, 40 + 1024 + 1024 + 128}}},
      {"hand_pointer.ico", {{32, 32, 16, 4, 40 + 64 + 512 + 128}, {16, 16, 16, 4, 40 + 64 + 128 + 64}}},
  };
  // The byte counts are a 40-byte bitmap header, the palette at four bytes per entry, the pixels
  // and a one-bit mask with rows padded to four bytes. For the 32-pixel hand that is 64 for 16
  // entries, 32*32/2 = 512 for pixels and 32*4 = 128 for the mask; for the 16-pixel hand it is
  // 16*16/2 = 128 and 16*4 = 64.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto f = test::written(c.file);
    EXPECT_EQ(u16_at(f, 0), 0);
    EXPECT_EQ(u16_at(f, 2), 1);  // an icon, not a cursor
    ASSERT_EQ(u16_at(f, 4), c.entries.size());
    // Image data starts after the 6-byte file header and one 16-byte directory entry per image, so
    // two entries put the first image at byte 38.
    std::size_t offset = 6 + 16 * c.entries.size();
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      // Entry layout: width, height, colour count, a zero byte, planes, bits per pixel, byte size,
      // offset; the app icon's colour count is 0 because its palette has 256 entries.
      const std::size_t e = 6 + 16 * i;
      const auto& want = c.entries[i];
      EXPECT_EQ(f[e], want[0]);
      EXPECT_EQ(f[e + 1], want[1]);
      EXPECT_EQ(f[e + 2], want[2]);
      EXPECT_EQ(f[e + 3], 0);
      EXPECT_EQ(u16_at(f, e + 4), 1);
      EXPECT_EQ(u16_at(f, e + 6), want[3]);
      EXPECT_EQ(u32_at(f, e + 8), static_cast<std::uint32_t>(want[4]));
      EXPECT_EQ(u32_at(f, e + 12), offset);
      // The bitmap header's height field sits 8 bytes in and counts the colour bitmap and the mask
      // stacked, so a 32-pixel image stores 64.
      EXPECT_EQ(u32_at(f, offset + 8), static_cast<std::uint32_t>(2 * want[1]));  // bitmap and mask
      offset += want[4];
    }
    // Images must follow one another with no gap between them and nothing after the last.
    EXPECT_EQ(f.size(), offset);
  }
}

TEST(AppIcon, IsOne32By32ImageOf19ColoursWithAMask) {
  const formats::Icon icon = formats::read_ico(test::written("app_icon.ico"));
  ASSERT_EQ(icon.images.size(), 1u);
  const formats::IconImage& im = icon.images[0];
  EXPECT_EQ(im.width, 32);
  EXPECT_EQ(im.height, 32);
  EXPECT_EQ(im.bits_per_pixel, 8);
  EXPECT_EQ(im.palette.size(), 256u);
  EXPECT_EQ(indices_used(im).size(), 19u);
  EXPECT_EQ(opaque_colours(im).size(), 19u);
  expect_no_inverting_pixel(im);
  // The mask cuts the drawing out: the corners show the desktop, the middle does not.
  EXPECT_TRUE(im.transparent_at(0, 0));
  EXPECT_TRUE(im.transparent_at(31, 0));
  EXPECT_TRUE(im.transparent_at(0, 31));
  EXPECT_FALSE(im.transparent_at(16, 16));
}

TEST(AppIcon, ShowsAPenguinOnAGlobe) {
  const formats::IconImage im = formats::read_ico(test::written("app_icon.ico")).images[0];
  // How many opaque pixels of each kind of colour lie in a region.
  auto count = [&](int left, int top, int right, int bottom, auto pred) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (im.transparent_at(x, y)) continue;
        const std::uint32_t c = colour_at(im, x, y);
        // Splits 0xRRGGBB into channels: 0xFF8000 gives r 255, g 128, b 0, which the orange test
        // accepts.
        n += pred(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF) ? 1 : 0;
      }
    }
    return n;
  };
  auto dark_blue = [](int r, int g, int b) { return b > 80 && b < 140 && r < 60 && g < 70; };
  auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  auto orange = [](int r, int g, int b) { return r > 190 && g > 90 && g < 210 && b < 100; };
  auto pink = [](int r, int g, int b) { return r > 240 && g > 120 && g < 190 && b > 150 && b < 210; };
  auto grey = [](int r, int g, int b) { return r > 80 && std::abs(r - g) < 16 && std::abs(b - g) < 24 && r < 200; };
  auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g; };
  auto dark_green = [](int r, int g, int b) { return g > r + 40 && g > b + 40 && g < 140; };

  const struct {
    const char* what;
    int left, top, right, bottom;
    // Captureless lambdas convert to plain function pointers, which lets one table hold all the
    // predicates.
    bool (*pred)(int, int, int);
    int at_least;
  } cases[] = {
      {"dark blue head and back", 8, 0, 23, 18, dark_blue, 60},
      {"white face and belly", 10, 3, 21, 18, white, 60},
      {"orange beak", 13, 7, 18, 10, orange, 2},
      {"pink cheeks", 10, 6, 21, 10, pink, 2},
      {"grey flippers to the left", 0, 9, 9, 17, grey, 20},
      {"grey flippers to the right", 22, 9, 31, 17, grey, 20},
      {"blue globe below", 5, 17, 26, 31, blue, 80},
      {"dark green land", 5, 17, 26, 31, dark_green, 40},
      {"grey shadow at the lower right", 22, 25, 31, 31, grey, 20},
  };
  for (const auto& c : cases) {
    // Each case is only a lower bound, so the regions may overlap, as the globe and the land share
    // one rectangle.
    EXPECT_GE(count(c.left, c.top, c.right, c.bottom, c.pred), c.at_least) << c.what;
  }
}

TEST(HandPointer, HasTwoSizesInFourColoursWithoutInvertingPixels) {
  const formats::Icon icon = formats::read_ico(test::written("hand_pointer.ico"));
  ASSERT_EQ(icon.images.size(), 2u);
  // Black, white, silver and cyan, as 0xRRGGBB.
  const std::set<std::uint32_t> four = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x00FFFF};
  const struct {
    int size;
    Box drawn;
  } cases[] = {{32, {8, 0, 23, 31}}, {16, {4, 0, 11, 15}}};
  // The images are expected in the order 32 pixels, then 16.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].size);
    const formats::IconImage& im = icon.images[i];
    EXPECT_EQ(im.width, cases[i].size);
    EXPECT_EQ(im.height, cases[i].size);
    EXPECT_EQ(im.bits_per_pixel, 4);
    EXPECT_EQ(im.palette.size(), 16u);
    EXPECT_EQ(opaque_colours(im), four);
    EXPECT_EQ(indices_used(im).size(), 4u);  // transparent pixels use black
    expect_no_inverting_pixel(im);
    // The drawing is half the width and centred: columns 8..23 of 32 and 4..11 of 16, each
    // reaching the top and bottom rows.
    EXPECT_EQ(opaque_box(im), cases[i].drawn);
  }
}

TEST(HandPointer, FingertipIsAtTheTopAndTheCentreOnTheBackOfTheHand) {
  const formats::Icon icon = formats::read_ico(test::written("hand_pointer.ico"));
  const struct {
    int size;
    std::vector<int> fingertip;  // opaque columns of the top row
  } cases[] = {{32, {19, 20}}, {16, {9}}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].size);
    const formats::IconImage& im = icon.images[i];
    std::vector<int> top;
    for (int x = 0; x < im.width; ++x) {
      // The fingertip is the set of opaque columns in row 0, 19 and 20 at 32 pixels.
      if (!im.transparent_at(x, 0)) top.push_back(x);
    }
    EXPECT_EQ(top, cases[i].fingertip);
    // A pointer made from an icon is held at its centre: there the glove is white or silver.
    const int c = im.width / 2;
    ASSERT_FALSE(im.transparent_at(c, c));
    EXPECT_TRUE(colour_at(im, c, c) == 0xFFFFFF || colour_at(im, c, c) == 0xC0C0C0);
    // The finger stands straight up: its outline columns keep their place down to the knuckles.
    for (int y = 1; y < im.height / 4; ++y) {
      std::vector<int> row;
      for (int x = 0; x < im.width; ++x) {
        if (!im.transparent_at(x, y)) row.push_back(x);
      }
      EXPECT_EQ(row.front(), cases[i].fingertip.front() - 1) << "row " << y;
      EXPECT_EQ(row.back(), cases[i].fingertip.back() + 1) << "row " << y;
    }
  }
}

TEST(HandPointer, CuffIsCyanThenSilverAboveABlackSleeve) {
  const formats::Icon icon = formats::read_ico(test::written("hand_pointer.ico"));
  for (const formats::IconImage& im : icon.images) {
    SCOPED_TRACE(im.width);
    // Some row holds the cuff: cyan pixels, all left of its silver ones.
    bool cuff = false;
    // Only the lower half is searched; last_cyan keeps the rightmost cyan and first_silver the
    // leftmost silver, so a row counts only when both exist and every cyan pixel lies left of
    // every silver one.
    for (int y = im.height / 2; y < im.height; ++y) {
      int last_cyan = -1, first_silver = im.width;
      for (int x = 0; x < im.width; ++x) {
        if (im.transparent_at(x, y)) continue;
        if (colour_at(im, x, y) == 0x00FFFF) last_cyan = x;
        if (colour_at(im, x, y) == 0xC0C0C0) first_silver = std::min(first_silver, x);
      }
      cuff = cuff || (last_cyan >= 0 && first_silver < im.width && last_cyan < first_silver);
    }
    EXPECT_TRUE(cuff);
    for (int x = 0; x < im.width; ++x) {
      // Every opaque pixel in the bottom row must be black.
      if (!im.transparent_at(x, im.height - 1)) {
        EXPECT_EQ(colour_at(im, x, im.height - 1), 0x000000u) << "sleeve at x " << x;
      }
    }
  }
}

TEST(IconFiles, SurviveAWriteAndReadPixelForPixel) {
  // Draws the icons in memory rather than reading the written files, so this tests write_ico and
  // read_ico on their own.
  for (const formats::Icon& icon : {make::draw_app_icon(), make::draw_hand_pointer()}) {
    const formats::Icon back = formats::read_ico(formats::write_ico(icon));
    ASSERT_EQ(back.images.size(), icon.images.size());
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
      EXPECT_EQ(back.images[i].palette, icon.images[i].palette);
      EXPECT_EQ(back.images[i].indices, icon.images[i].indices);
      EXPECT_EQ(back.images[i].mask, icon.images[i].mask);
      // Compares the read-back icon's colours at this image's width with the drawn image's own
      // ARGB pixels.
      EXPECT_EQ(formats::icon_argb(back, icon.images[i].width), icon.images[i].argb());
    }
  }
}

}  // namespace
}  // namespace pelkin
