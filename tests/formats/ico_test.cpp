#include "formats/ico.h"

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
void set_u32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void set_u16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// An image with every index and mask bit taken from a simple generator.
IconImage generated(int w, int h, int bits, std::size_t colours, std::uint32_t seed) {
  IconImage im;
  im.width = w;
  im.height = h;
  im.bits_per_pixel = bits;
  for (std::size_t i = 0; i < colours; ++i) im.palette.push_back((seed * 2654435761u + i * 0x10204u) & 0xFFFFFF);
  std::uint32_t s = seed;
  for (int i = 0; i < w * h; ++i) {
    s = s * 1103515245u + 12345u;
    im.indices.push_back(static_cast<std::uint8_t>((s >> 16) % colours));
    im.mask.push_back(static_cast<std::uint8_t>((s >> 8) & 1));
  }
  return im;
}

TEST(WriteIco, LaysOutDirectoryHeaderTableBitmapAndMask) {
  IconImage im = generated(5, 2, 4, 16, 1);
  im.indices = {1, 2, 3, 4, 5,  // top row
                15, 14, 13, 12, 11};
  im.mask = {1, 0, 0, 0, 1,  //
             0, 0, 1, 0, 0};
  const Bytes f = write_ico(Icon{{im}});

  ASSERT_EQ(f.size(), 6u + 16 + 40 + 64 + 8 + 8);
  const Bytes directory(f.begin(), f.begin() + 22);
  const Bytes expected_directory = {0, 0, 1, 0, 1, 0,                  // reserved, type 1, one image
                                    5, 2, 16, 0, 1, 0, 4, 0,            // 5 x 2, 16 colours, 1 plane, 4 bits
                                    120, 0, 0, 0, 22, 0, 0, 0};         // bytes, offset
  EXPECT_EQ(directory, expected_directory);
  EXPECT_EQ(u32_at(f, 22), 40u);
  EXPECT_EQ(u32_at(f, 26), 5u);
  EXPECT_EQ(u32_at(f, 30), 4u);  // height doubled: colour bitmap and mask
  EXPECT_EQ(f[36], 4);
  EXPECT_EQ(u32_at(f, 38), 0u);
  EXPECT_EQ(u32_at(f, 42), 16u);  // 2 rows of 4 bytes, twice
  EXPECT_EQ(u32_at(f, 54), 0u);   // a full table is stored as 0 colours used
  EXPECT_EQ(u32_at(f, 62), im.palette[0]);
  EXPECT_EQ(u32_at(f, 62 + 4 * 15), im.palette[15]);
  const Bytes bitmap(f.begin() + 126, f.end());
  const Bytes expected_bitmap = {0xFE, 0xDC, 0xB0, 0,  // bottom row first, two pixels a byte
                                 0x12, 0x34, 0x50, 0,
                                 0x20, 0, 0, 0,  // mask, bottom row first, high bit leftmost
                                 0x88, 0, 0, 0};
  EXPECT_EQ(bitmap, expected_bitmap);
}

TEST(IcoRoundTrip, KeepsEveryIndexMaskBitAndColour) {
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
    im.indices[5] = 15;
    c.spoil(im);
    EXPECT_THROW(write_ico(Icon{{im}}), std::invalid_argument);
  }
  EXPECT_THROW(write_ico(Icon{}), std::invalid_argument);
}

TEST(IconArgb, AppliesTheMaskAndPicksTheImageOfTheSize) {
  IconImage big = generated(2, 2, 8, 3, 1);
  big.palette = {0x000000, 0xFF0000, 0x00C0FF};
  big.indices = {0, 1, 2, 2};
  big.mask = {1, 0, 0, 1};
  EXPECT_EQ(big.argb(), (std::vector<std::uint32_t>{0, 0xFFFF0000, 0xFF00C0FF, 0}));

  const IconImage small = generated(1, 1, 4, 16, 2);
  const Icon icon{{generated(2, 2, 1, 2, 3), big, small}};
  EXPECT_EQ(icon_argb(icon, 2), big.argb());  // the deeper of the two 2 x 2 images
  EXPECT_EQ(icon_argb(icon, 1), small.argb());
  try {
    icon_argb(icon, 24);
    ADD_FAILURE() << "found a 24 x 24 image";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "ICO: no 24 x 24 image (it has 2 x 2, 2 x 2, 1 x 1)");
  }
}

// Two images: a 4-bit 5 x 2 one (120 bytes at 38) and an 8-bit 3 x 3 one with a 4-entry table
// (80 bytes at 158, its colour bitmap at 214).
Bytes good_icon() {
  IconImage b = generated(3, 3, 8, 4, 2);
  b.indices.assign(9, 3);
  return write_ico(Icon{{generated(5, 2, 4, 16, 1), b}});
}

TEST(ReadIco, RejectsMalformedFilesSayingWhatAndWhere) {
  const struct {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* message;  // a part of the error's text
  } cases[] = {
      // Shorter than the directory header.
      {"short", [](Bytes& f) { f.resize(4); }, "directory at 0: needs 6 bytes"},
      {"reserved", [](Bytes& f) { set_u16(f, 0, 1); }, "directory at 0: reserved field is 1, not 0"},
      // A cursor file, not an icon.
      {"cursor", [](Bytes& f) { set_u16(f, 2, 2); }, "directory at 2: type 2 is a cursor"},
      {"unknown type", [](Bytes& f) { set_u16(f, 2, 7); }, "type 7 is unknown"},
      {"no images", [](Bytes& f) { set_u16(f, 4, 0); }, "directory at 4: holds no image"},
      // More directory entries than the file has room for.
      {"too many entries", [](Bytes& f) { set_u16(f, 4, 50); }, "50 entries need 806 bytes, file has 238"},
      {"entry reserved", [](Bytes& f) { f[9] = 255; }, "entry 0 at 9: reserved byte is 255"},
      {"entry planes", [](Bytes& f) { set_u16(f, 10, 3); }, "entry 0 at 10: plane count is 3"},
      // Image data overlapping the directory.
      {"offset in directory", [](Bytes& f) { set_u32(f, 18, 20); }, "entry 0 at 18: image offset 20 points into"},
      // Directory entries pointing past the end of the file.
      {"offset past end", [](Bytes& f) { set_u32(f, 18, 200); }, "entry 0 at 14: image of 120 bytes at 200 runs"},
      {"huge length", [](Bytes& f) { set_u32(f, 14, 0xFFFFFFF0); }, "runs past the end of the file (238 bytes)"},
      {"second past end", [](Bytes& f) { set_u32(f, 34, 230); }, "entry 1 at 30: image of 80 bytes at 230"},
      // Modern icons may hold PNG images; these are not read.
      {"png", [](Bytes& f) { f[38] = 0x89; f[39] = 'P'; f[40] = 'N'; f[41] = 'G'; },
       "image 0 at 38: PNG-compressed images are not supported"},
      {"core header", [](Bytes& f) { set_u32(f, 38, 12); }, "ICO image 0 info header at 38: header size 12"},
      {"width", [](Bytes& f) { f[6] = 6; }, "image 0 at 42: width 5 disagrees with the directory's 6"},
      // The stored height must count the colour bitmap and the mask.
      {"height not doubled", [](Bytes& f) { set_u32(f, 46, 2); }, "image 0 at 46: height 2 is not twice"},
      {"image planes", [](Bytes& f) { set_u16(f, 50, 0); }, "image 0 at 50: plane count is 0"},
      {"24 bits", [](Bytes& f) { set_u16(f, 12, 24); set_u16(f, 52, 24); },
       "image 0 at 52: 24 bits a pixel is not supported"},
      {"2 bits", [](Bytes& f) { set_u16(f, 12, 0); set_u16(f, 52, 2); }, "2 bits a pixel is not supported"},
      {"depths disagree", [](Bytes& f) { set_u16(f, 12, 8); }, "4 bits a pixel disagrees with the directory's 8"},
      {"compressed", [](Bytes& f) { set_u32(f, 54, 2); }, "image 0 at 54: compression 2 is not supported"},
      {"image size", [](Bytes& f) { set_u32(f, 58, 17); }, "image 0 at 58: image size 17 disagrees"},
      {"table too long", [](Bytes& f) { set_u32(f, 70, 17); }, "17 colours is more than 4 bits a pixel can index"},
      {"colour counts disagree", [](Bytes& f) { f[8] = 8; }, "16 colours disagree with the directory's 8"},
      // An entry length too short for the image that its header describes.
      {"entry too short", [](Bytes& f) { set_u32(f, 14, 100); },
       "image 0 at 38: needs 120 bytes, its directory entry gives 100"},
      // A colour index that the table does not have.
      {"index past table", [](Bytes& f) { f[214] = 9; },
       "image 1 at 214: pixel (0, 2) has index 9, past the 4-entry colour table"},
  };
  const Bytes good = good_icon();
  ASSERT_EQ(good.size(), 238u);
  ASSERT_NO_THROW(read_ico(good));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes f = good;
    c.spoil(f);
    try {
      read_ico(f);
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
    EXPECT_THROW(read_ico(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))), FormatError);
  }
}

}  // namespace
}  // namespace pelkin::formats
