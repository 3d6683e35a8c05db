/*
 * Tests the ICO writer and reader: the exact bytes of a one-image icon, round trips over depths
 * and sizes, images the writer refuses, ARGB conversion and size lookup, and malformed or cut
 * files. Images come from `generated` and the bad files from `bad_ico_files` in ico_cases.h. Each
 * reader error must be a `FormatError` whose text begins with "ICO ".
 */
#include "formats/ico.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/error.h"
#include "tests/formats/ico_cases.h"

namespace pelkin::formats {
namespace {

using namespace cases;

TEST(WriteIco, LaysOutDirectoryHeaderTableBitmapAndMask) {
  IconImage im = generated(5, 2, 4, 16, 1);
  im.indices = {1, 2, 3, 4, 5,  // top row
                15, 14, 13, 12, 11};
  im.mask = {1, 0, 0, 0, 1,  //
             0, 0, 1, 0, 0};
  const Bytes f = write_ico(Icon{{im}});

  // That is 142 bytes: a 6-byte header, one 16-byte entry, a 40-byte info header, 16 table entries
  // of 4 bytes, 8 bytes of colour bitmap and 8 of mask.
  ASSERT_EQ(f.size(), 6u + 16 + 40 + 64 + 8 + 8);
  const Bytes directory(f.begin(), f.begin() + 22);
  const Bytes expected_directory = {0, 0, 1, 0, 1, 0,                  // reserved, type 1, one image
                                    5, 2, 16, 0, 1, 0, 4, 0,            // 5 x 2, 16 colours, 1 plane, 4 bits
                                    120, 0, 0, 0, 22, 0, 0, 0};         // bytes, offset
  EXPECT_EQ(directory, expected_directory);
  EXPECT_EQ(u32_at(f, 22), 40u);
  EXPECT_EQ(u32_at(f, 26), 5u);
  EXPECT_EQ(u32_at(f, 30), 4u);  // height doubled: colour bitmap and mask
  // The low byte of the info header's bits-per-pixel field, 22 + 14.
  EXPECT_EQ(f[36], 4);
  EXPECT_EQ(u32_at(f, 38), 0u);
  // Five 4-bit pixels take 3 bytes, padded to 4, so 2 rows come to 8; five mask bits take 1 byte,
  // also padded to 4, so another 8.
  EXPECT_EQ(u32_at(f, 42), 16u);  // 2 rows of 4 bytes, twice
  EXPECT_EQ(u32_at(f, 54), 0u);   // a full table is stored as 0 colours used
  EXPECT_EQ(u32_at(f, 62), im.palette[0]);
  EXPECT_EQ(u32_at(f, 62 + 4 * 15), im.palette[15]);
  // The colour bitmap starts at 126, after the table, which runs from 62 for 64 bytes.
  const Bytes bitmap(f.begin() + 126, f.end());
  // Bottom row 15, 14, 13, 12, 11 packs the left pixel into the high nibble: 0xFE, 0xDC, 0xB0. In
  // the mask, bottom row 0, 0, 1, 0, 0 sets bit 0x20, and top row 1, 0, 0, 0, 1 gives 0x80 | 0x08.
  const Bytes expected_bitmap = {0xFE, 0xDC, 0xB0, 0,  // bottom row first, two pixels a byte
                                 0x12, 0x34, 0x50, 0,
                                 0x20, 0, 0, 0,  // mask, bottom row first, high bit leftmost
                                 0x88, 0, 0, 0};
  EXPECT_EQ(bitmap, expected_bitmap);
}

TEST(IcoRoundTrip, KeepsEveryIndexMaskBitAndColour) {
  // These cover depths 1, 4 and 8; tables both full and partly filled (9, 19 and 200 entries); a
  // 33-pixel width whose rows need padding; and the 256 x 256 size.
  const Icon in{{generated(1, 1, 1, 2, 3), generated(7, 3, 1, 2, 4), generated(16, 16, 4, 16, 5),
                 generated(33, 5, 4, 9, 6), generated(32, 32, 8, 256, 7), generated(3, 9, 8, 19, 8),
                 generated(256, 256, 8, 200, 9)}};
  const Icon out = read_ico(write_ico(in));
  ASSERT_EQ(out.images.size(), in.images.size());
  for (std::size_t n = 0; n < in.images.size(); ++n) {
    SCOPED_TRACE(n);
    const IconImage& a = in.images[n];
    const IconImage& b = out.images[n];
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(b.bits_per_pixel, a.bits_per_pixel);
    EXPECT_EQ(b.palette, a.palette);
    EXPECT_EQ(b.indices, a.indices);
    EXPECT_EQ(b.mask, a.mask);
  }
}

TEST(WriteIco, RejectsImagesItCannotStore) {
  const struct {
    const char* name;
    std::function<void(IconImage&)> spoil;
  } cases[] = {
      {"too wide", [](IconImage& im) { im.width = 257; }},
      {"24 bits", [](IconImage& im) { im.bits_per_pixel = 24; }},
      {"table too long", [](IconImage& im) { im.palette.resize(17); }},
      {"index past table", [](IconImage& im) { im.palette.resize(4); }},
      {"mask too short", [](IconImage& im) { im.mask.pop_back(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IconImage im = generated(4, 4, 4, 16, 11);
    // Index 15 makes palettes shorter than 16 entries fail, which is how the "index past table"
    // case cuts the palette to 4.
    im.indices[5] = 15;
    c.spoil(im);
    EXPECT_THROW(write_ico(Icon{{im}}), std::invalid_argument);
  }
  // An icon with no images is refused too.
  EXPECT_THROW(write_ico(Icon{}), std::invalid_argument);
}

TEST(IconArgb, AppliesTheMaskAndPicksTheImageOfTheSize) {
  IconImage big = generated(2, 2, 8, 3, 1);
  big.palette = {0x000000, 0xFF0000, 0x00C0FF};
  big.indices = {0, 1, 2, 2};
  big.mask = {1, 0, 0, 1};
  // A mask bit of 1 gives 0, a fully transparent pixel; the other pixels take their palette colour
  // with alpha 0xFF.
  EXPECT_EQ(big.argb(), (std::vector<std::uint32_t>{0, 0xFFFF0000, 0xFF00C0FF, 0}));

  const IconImage small = generated(1, 1, 4, 16, 2);
  const Icon icon{{generated(2, 2, 1, 2, 3), big, small}};
  EXPECT_EQ(icon_argb(icon, 2), big.argb());  // the deeper of the two 2 x 2 images
  EXPECT_EQ(icon_argb(icon, 1), small.argb());
  try {
    icon_argb(icon, 24);
    ADD_FAILURE() << "found a 24 x 24 image";
  } catch (const FormatError& e) {
    // The message lists every image's size in directory order.
    EXPECT_STREQ(e.what(), "ICO: no 24 x 24 image (it has 2 x 2, 2 x 2, 1 x 1)");
  }
}

TEST(ReadIco, RejectsMalformedFilesSayingWhatAndWhere) {
  const Bytes good = good_icon();
  ASSERT_EQ(good.size(), 238u);
  // The good icon is checked to be accepted first, so each failure below comes from its own
  // change.
  ASSERT_NO_THROW(read_ico(good));
  for (const BadFile& c : bad_ico_files()) {
    SCOPED_TRACE(c.name);
    try {
      read_ico(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("ICO ", 0), 0u) << e.what();
    }
  }
}

TEST(ReadIco, RejectsEveryTruncationWithoutReadingPastTheEnd) {
  const Bytes good = good_icon();
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    // Every prefix of the good icon, from 0 bytes up to one short of 238, must be refused.
    EXPECT_THROW(read_ico(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), FormatError);
  }
}

}  // namespace
}  // namespace pelkin::formats
