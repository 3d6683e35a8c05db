#include "formats/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/error.h"

namespace pelkin::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u32_at(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t u16_at(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
void set_u32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void set_u16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A picture whose every pixel differs from its neighbours in all three channels.
Bitmap pattern(int w, int h, std::vector<std::uint32_t> table = {}) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.colour_table = std::move(table);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = (x * 37 + y * 11) & 0xFF, g = (x * 5 + y * 73 + 1) & 0xFF, bl = (x * y + 200) & 0xFF;
      b.pixels.push_back(0xFF000000u | r << 16 | g << 8 | bl);
    }
  }
  return b;
}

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

  const std::size_t offset = 14 + 40 + 216 * 4;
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
  EXPECT_EQ(u32_at(f, 46), 216u);
  EXPECT_EQ(u32_at(f, 50), 0u);
  // Table entries are blue, green, red, 0.
  EXPECT_EQ(u32_at(f, 54 + 4 * 1), 0x00330000u);
  EXPECT_EQ(u32_at(f, 54 + 4 * 215), 0x00FFFFFFu);
  const Bytes rows(f.begin() + offset, f.end());
  const Bytes expected = {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0, 0, 0,
                          0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0};
  EXPECT_EQ(rows, expected);
}

TEST(WriteBmp, RejectsPixelsThatDoNotFitTheSize) {
  Bitmap b = pattern(4, 4);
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
  // 2 x 2, 32 bits a pixel, negative height: rows stored top row first, no padding.
  Bytes f(14 + 40 + 16, 0);
  f[0] = 'B';
  f[1] = 'M';
  set_u32(f, 2, static_cast<std::uint32_t>(f.size()));
  set_u32(f, 10, 54);
  set_u32(f, 14, 40);
  set_u32(f, 18, 2);
  set_u32(f, 22, static_cast<std::uint32_t>(-2));
  set_u16(f, 26, 1);
  set_u16(f, 28, 32);
  const std::uint32_t stored[] = {0x00112233, 0x00445566, 0x778899AA, 0x00BBCCDD};  // B, G, R, unused
  for (int i = 0; i < 4; ++i) set_u32(f, 54 + 4 * i, stored[i]);
  const Bitmap b = read_bmp(f);
  ASSERT_EQ(b.width, 2);
  ASSERT_EQ(b.height, 2);
  EXPECT_EQ(b.pixels, (std::vector<std::uint32_t>{0xFF112233, 0xFF445566, 0xFF8899AA, 0xFFBBCCDD}));
}

struct BadCase {
  const char* name;
  std::function<void(Bytes&)> spoil;
  const char* message;  // a part of the error's text
};

TEST(ReadBmp, RejectsMalformedFilesSayingWhatAndWhere) {
  const Bytes good = write_bmp(pattern(5, 3, colour_cube_table()));  // pixel array at 918, 48 bytes
  const BadCase cases[] = {
      // Shorter than the file header.
      {"short", [](Bytes& f) { f.resize(10); }, "file header at 0: needs 14 bytes"},
      // Not a bitmap at all.
      {"signature", [](Bytes& f) { f[1] = 'A'; }, "file header at 0: signature is not \"BM\""},
      // Cut short: the header still declares the full length.
      {"truncated", [](Bytes& f) { f.resize(f.size() - 7); }, "file header at 2: declares 966 bytes"},
      // Old OS/2 header of 12 bytes.
      {"core header", [](Bytes& f) { set_u32(f, 14, 12); }, "header size 12 is below 40"},
      // A header longer than the whole file.
      {"huge header", [](Bytes& f) { set_u32(f, 14, 5000); }, "header size 5000 runs past the end"},
      {"planes", [](Bytes& f) { set_u16(f, 26, 3); }, "info header at 26: plane count is 3"},
      // Colour-mapped pictures are not read.
      {"8 bits", [](Bytes& f) { set_u16(f, 28, 8); }, "info header at 28: 8 bits a pixel is not supported"},
      {"16 bits", [](Bytes& f) { set_u16(f, 28, 16); }, "16 bits a pixel is not supported"},
      // Run-length or bit-field coding.
      {"compressed", [](Bytes& f) { set_u32(f, 30, 1); }, "info header at 30: compression 1 is not supported"},
      {"zero width", [](Bytes& f) { set_u32(f, 18, 0); }, "info header at 18: size 0 x 3"},
      {"negative width", [](Bytes& f) { set_u32(f, 18, static_cast<std::uint32_t>(-5)); }, "size -5 x 3"},
      {"zero height", [](Bytes& f) { set_u32(f, 22, 0); }, "size 5 x 0 is not a picture size"},
      // Absurd sizes that would overflow or exhaust memory.
      {"giant", [](Bytes& f) { set_u32(f, 18, 0x7FFFFFFF); }, "size 2147483647 x 3 is not a picture size"},
      {"most negative height", [](Bytes& f) { set_u32(f, 22, 0x80000000); }, "is not a picture size"},
      {"too many pixels", [](Bytes& f) { set_u32(f, 18, 30000); set_u32(f, 22, 30000); }, "not a picture size"},
      // Image size field that does not match width, height and depth.
      {"image size", [](Bytes& f) { set_u32(f, 34, 47); }, "info header at 34: image size 47 disagrees"},
      // More rows than the file holds.
      {"rows past end", [](Bytes& f) { set_u32(f, 22, 4); set_u32(f, 34, 0); }, "pixel array at 918: needs 64 bytes, file has 48"},
      // Pixel offset past the end of the file.
      {"offset past end", [](Bytes& f) { set_u32(f, 10, 5000); }, "pixel array at 5000: needs 48 bytes"},
      // Pixel offset pointing into the colour table.
      {"offset in table", [](Bytes& f) { set_u32(f, 10, 100); }, "file header at 10: pixel array offset 100"},
      // A colour table longer than the room before the pixels.
      {"long table", [](Bytes& f) { set_u32(f, 46, 1000); }, "colour table of 1000 entries"},
      {"huge table", [](Bytes& f) { set_u32(f, 46, 0xFFFFFFFF); }, "which end at"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = good;
    c.spoil(f);
    try {
      read_bmp(f);
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("BMP ", 0), 0u) << e.what();
    }
  }
}

TEST(ReadBmp, RejectsEveryTruncationWithoutReadingPastTheEnd) {
  const Bytes good = write_bmp(pattern(3, 2, {0x010203, 0x040506}));
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    // Both as cut and with the declared size fixed up, so that later checks are reached.
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(read_bmp(cut), FormatError);
    if (n >= 6) {
      set_u32(cut, 2, static_cast<std::uint32_t>(n));
      EXPECT_THROW(read_bmp(cut), FormatError);
    }
  }
}

}  // namespace
}  // namespace pelkin::formats
