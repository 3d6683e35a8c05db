/*
 * Tests the BMP writer and reader: a file's exact bytes and headers, round trips of assorted sizes
 * and colour tables, a top-down 32-bit file, and malformed or cut files. The shared fixtures
 * `pattern`, `bad_bmp_files` and `top_down_32_bit_file` come from bmp_cases.h, and the byte
 * helpers `u32_at`, `u16_at` and `set_u32` read or patch little-endian fields in place. Each
 * malformed file must raise `FormatError` whose text begins with "BMP ".
 */
#include "formats/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/error.h"
#include "tests/formats/bmp_cases.h"

namespace pelkin::formats {
namespace {

using namespace cases;

// The 216 entries step each channel by 0x33, with red fastest, then green, then blue; for example,
// 63 = 1 x 36 + 4 x 6 + 3 gives blue 0x33, green 0xCC and red 0x99, so 0x99CC33.
TEST(ColourCubeTable, HoldsTheCubeWithRedVaryingFastest) {
  const auto table = colour_cube_table();
  ASSERT_EQ(table.size(), 216u);
  const struct {
    std::size_t index;
    std::uint32_t rgb;
  } cases[] = {
      {0, 0x000000}, {1, 0x330000}, {5, 0xFF0000}, {6, 0x003300},
      {36, 0x000033}, {43, 0x333333}, {63, 0x99CC33}, {215, 0xFFFFFF},
  };
  for (const auto& c : cases) EXPECT_EQ(table[c.index], c.rgb) << "entry " << c.index;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Every channel of every entry must be a multiple of 0x33, so no entry falls between the
    // cube's six levels.
    for (int shift : {0, 8, 16}) EXPECT_EQ((table[i] >> shift & 0xFF) % 0x33, 0u) << "entry " << i;
  }
}

TEST(WriteBmp, LaysOutHeadersTableAndPaddedBottomUpRows) {
  Bitmap b;
  b.width = 3;
  b.height = 2;
  b.pixels = {0xFF010203, 0xFF040506, 0xFF070809,   // top row
              0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};  // bottom row
  b.colour_table = colour_cube_table();
  const Bytes f = write_bmp(b);

  // The pixel data starts at 14 + 40 + 864 = 918: the file header, the info header, and 216
  // four-byte table entries.
  const std::size_t offset = 14 + 40 + 216 * 4;
  // Three pixels of three bytes make 9 bytes, and each row is padded to a multiple of 4, giving
  // 12.
  ASSERT_EQ(f.size(), offset + 2 * 12);  // 9 bytes a row padded to 12
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(u32_at(f, 2), f.size());
  EXPECT_EQ(u32_at(f, 6), 0u);  // reserved
  EXPECT_EQ(u32_at(f, 10), offset);
  EXPECT_EQ(u32_at(f, 14), 40u);
  EXPECT_EQ(u32_at(f, 18), 3u);
  EXPECT_EQ(u32_at(f, 22), 2u);  // positive: bottom-up
  EXPECT_EQ(u16_at(f, 26), 1);
  EXPECT_EQ(u16_at(f, 28), 24);
  EXPECT_EQ(u32_at(f, 30), 0u);   // uncompressed
  EXPECT_EQ(u32_at(f, 34), 24u);  // image bytes
  EXPECT_EQ(u32_at(f, 38), 2834u);
  EXPECT_EQ(u32_at(f, 42), 2834u);
  // Colours used; the field after it, important colours, is 0.
  EXPECT_EQ(u32_at(f, 46), 216u);
  EXPECT_EQ(u32_at(f, 50), 0u);
  // Table entries are blue, green, red, 0.
  EXPECT_EQ(u32_at(f, 54 + 4 * 1), 0x00330000u);
  EXPECT_EQ(u32_at(f, 54 + 4 * 215), 0x00FFFFFFu);
  const Bytes rows(f.begin() + offset, f.end());
  // The bottom row comes first, each pixel as blue, green, red without its alpha byte, and each
  // row is followed by three zero pad bytes.
  const Bytes expected = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                          0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
  EXPECT_EQ(rows, expected);
}

TEST(WriteBmp, RejectsPixelsThatDoNotFitTheSize) {
  Bitmap b = pattern(4, 4);
  // Leaves 15 pixels for a 4 x 4 size; an empty bitmap is refused as well.
  b.pixels.pop_back();
  EXPECT_THROW(write_bmp(b), std::invalid_argument);
  EXPECT_THROW(write_bmp(Bitmap{}), std::invalid_argument);
}

TEST(BmpRoundTrip, KeepsEveryPixelTableAndResolution) {
  const struct {
    int w, h;
    std::vector<std::uint32_t> table;
  } cases[] = {{1, 1, {}}, {2, 3, {0x123456}}, {3, 5, colour_cube_table()}, {4, 2, {}}, {5, 7, {}},
               {124, 97, colour_cube_table()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Bitmap in = pattern(c.w, c.h, c.table);
    in.pixels_per_metre_x = 3780;
    in.pixels_per_metre_y = 2835;
    const Bitmap out = read_bmp(write_bmp(in));
    ASSERT_EQ(out.width, in.width);
    ASSERT_EQ(out.height, in.height);
    EXPECT_EQ(out.pixels, in.pixels);
    EXPECT_EQ(out.colour_table, in.colour_table);
    EXPECT_EQ(out.pixels_per_metre_x, 3780);
    EXPECT_EQ(out.pixels_per_metre_y, 2835);
  }
}

TEST(ReadBmp, ReadsTopDown32BitFiles) {
  const Bitmap b = read_bmp(top_down_32_bit_file());
  ASSERT_EQ(b.width, 2);
  ASSERT_EQ(b.height, 2);
  // The 32-bit pixels come back with an alpha of 0xFF.
  EXPECT_EQ(b.pixels, (std::vector<std::uint32_t>{0xFF112233, 0xFF445566, 0xFF8899AA, 0xFFBBCCDD}));
}

TEST(ReadBmp, RejectsMalformedFilesSayingWhatAndWhere) {
  for (const BadFile& c : bad_bmp_files()) {
    SCOPED_TRACE(c.name);
    try {
      read_bmp(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The check `rfind(..., 0) == 0` requires the prefix to sit at the very start of the
      // message.
      EXPECT_EQ(std::string(e.what()).rfind("BMP ", 0), 0u) << e.what();
    }
  }
}

TEST(ReadBmp, RejectsEveryTruncationWithoutReadingPastTheEnd) {
  const Bytes good = write_bmp(pattern(3, 2, {0x010203, 0x040506}));
  // Every prefix from 0 bytes up to one byte short of the whole file must be refused.
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    // Both as cut and with the declared size fixed up, so that later checks are reached.
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(read_bmp(cut), FormatError);
    // `set_u32` at offset 2 writes bytes 2 to 5, so the cut must hold at least 6 bytes.
    if (n >= 6) {
      // With the declared file size matching the cut, the size check passes and the reader goes on
      // to find the shortfall in a later field.
      set_u32(cut, 2, static_cast<std::uint32_t>(n));
      EXPECT_THROW(read_bmp(cut), FormatError);
    }
  }
}

}  // namespace
}  // namespace pelkin::formats
