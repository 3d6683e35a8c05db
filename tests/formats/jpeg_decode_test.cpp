// JPEG decoding of abbreviated images with separate tables, as movies store their photographs.

#include <gtest/gtest.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/jpeg.h"

namespace pelkin::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A test picture of 64 by 48 pixels: four flat quarters (red, green, blue, white), easy to check
// after lossy coding.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct Colour {
  int r, g, b;
};

Colour quarter_colour(int x, int y) {
  const bool right = x >= kWidth / 2;
  const bool bottom = y >= kHeight / 2;
  if (!right && !bottom) return {220, 20, 30};
  if (right && !bottom) return {30, 200, 40};
  if (!right && bottom) return {20, 40, 210};
  return {250, 250, 250};
}

// Encodes the test picture as a tables-only stream and an abbreviated image stream, as a movie
// tool writes JPEGTables and DefineBits.
struct Encoded {
  Bytes tables;
  Bytes image;
  Bytes full;  // one interchange stream with its own tables
};

Bytes take(unsigned char* buffer, unsigned long size) {
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Encoded encode_test_picture() {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);

  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Colour c = quarter_colour(x, y);
      std::uint8_t* p = &rgb[(y * kWidth + x) * 3];
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
    }
  }
  auto write_scanlines = [&] {
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW row = &rgb[cinfo.next_scanline * kWidth * 3];
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
  };

  Encoded out;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  jpeg_write_tables(&cinfo);
  out.tables = take(buffer, size);

  buffer = nullptr;
  size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  jpeg_start_compress(&cinfo, FALSE);  // FALSE: the tables count as sent
  write_scanlines();
  out.image = take(buffer, size);

  buffer = nullptr;
  size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  jpeg_start_compress(&cinfo, TRUE);
  write_scanlines();
  out.full = take(buffer, size);

  jpeg_destroy_compress(&cinfo);
  return out;
}

Bytes with_stray_pair(const Bytes& stream) {
  Bytes out = {0xFF, 0xD9, 0xFF, 0xD8};
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

void expect_quarters(const RgbImage& image) {
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  ASSERT_EQ(image.pixels.size(), std::size_t{kWidth * kHeight * 3});
  // The centre of each quarter, away from the block edges where coding errors gather.
  for (const auto& [x, y] : {std::pair{12, 10}, {50, 10}, {12, 36}, {50, 36}}) {
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
    const Colour want = quarter_colour(x, y);
    const std::uint8_t* p = &image.pixels[(y * kWidth + x) * 3];
    EXPECT_NEAR(p[0], want.r, 8);
    EXPECT_NEAR(p[1], want.g, 8);
    EXPECT_NEAR(p[2], want.b, 8);
  }
}

TEST(JpegDecode, DecodesImagesWithTheirTablesInAnyForm) {
  const Encoded encoded = encode_test_picture();
  // The abbreviated image really lacks tables: it must not decode on its own.
  ASSERT_THROW(decode_jpeg({}, encoded.image), FormatError);

  struct Case {
    const char* name;
    Bytes tables;
    Bytes image;
  };
  const Case cases[] = {
      {"separate tables", encoded.tables, encoded.image},
      {"stray pair before the image", encoded.tables, with_stray_pair(encoded.image)},
      {"stray pair before both streams", with_stray_pair(encoded.tables), with_stray_pair(encoded.image)},
      {"interchange stream, no tables", {}, encoded.full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_quarters(decode_jpeg(c.tables, c.image));
  }
}

TEST(JpegDecode, RejectsUndecodableStreamsWithTheReason) {
  const Encoded encoded = encode_test_picture();
  struct Case {
    const char* name;
    Bytes tables;
    Bytes image;
    const char* message;
  };
  const Case cases[] = {
      // No bytes at all.
      {"empty image", encoded.tables, {}, "no data"},
      // Not a JPEG: libjpeg's own complaint must come through.
      {"not a JPEG", encoded.tables, {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "Not a JPEG file"},
      // An abbreviated image whose tables are missing.
      {"tables missing", {}, encoded.image, "table"},
      // Only tables where the image should be.
      {"tables as image", encoded.tables, encoded.tables, "no image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      decode_jpeg(c.tables, c.image);
      ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(JpegDecode, StripsOnlyStrayPairsAmongTheMarkers) {
  struct Case {
    const char* name;
    Bytes in;
    Bytes out;
  };
  const Case cases[] = {
      {"pair at the start", {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xD9}, {0xFF, 0xD8, 0xFF, 0xD9}},
      // Between a table segment and the frame header, as tables glued to an image leave it.
      {"pair after a segment",
       {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xC0},
       {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x07, 0xFF, 0xC0}},
      // Bytes FF D9 FF D8 inside a segment's data are data, not markers.
      {"pair inside a segment",
       {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x06, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD9},
       {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x06, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD9}},
      // After the start of scan everything is coded data and stays as it is.
      {"pair in the scan",
       {0xFF, 0xD8, 0xFF, 0xDA, 0x12, 0xFF, 0xD9, 0xFF, 0xD8},
       {0xFF, 0xD8, 0xFF, 0xDA, 0x12, 0xFF, 0xD9, 0xFF, 0xD8}},
      {"final end marker kept", {0xFF, 0xD8, 0xFF, 0xD9}, {0xFF, 0xD8, 0xFF, 0xD9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strip_stray_markers(c.in), c.out);
  }
}

}  // namespace
}  // namespace pelkin::formats
