// JPEG decoding of abbreviated images with separate tables, as movies store their photographs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/error.h"
#include "formats/jpeg.h"
#include "tests/allocations.h"
#include "tests/formats/jpeg_cases.h"

namespace pelkin::formats {
namespace {

using namespace cases;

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

  for (const JpegCase& c : good_jpeg_streams(encoded)) {
    SCOPED_TRACE(c.name);
    expect_quarters(decode_jpeg(c.tables, c.image));
  }
}

TEST(JpegDecode, RejectsUndecodableStreamsWithTheReason) {
  const Encoded encoded = encode_test_picture();
  for (const JpegCase& c : bad_jpeg_streams(encoded)) {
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

// A frame header may ask for a picture as large as movie players allow; when the coded data ends
// early, the picture is refused without first taking the memory that the header asks for.
TEST(JpegDecode, DataThatEndsEarlyIsRefusedWithoutTheMemoryItsHeaderAsks) {
  const Encoded encoded = encode_test_picture();
  Bytes image = cut_in_scan(encoded.image);
  std::size_t frame = 0;  // FF C0, length, precision, height, width
  while (!(image[frame] == 0xFF && image[frame + 1] == 0xC0)) ++frame;
  for (const std::size_t at : {frame + 5, frame + 7}) {  // 4000 by 4000 pixels
    image[at] = 4000 >> 8;
    image[at + 1] = 4000 & 0xFF;
  }
  std::string error;
  const auto largest = pelkin::testing::largest_allocation([&] {
    try {
      decode_jpeg(encoded.tables, image);
    } catch (const FormatError& e) {
      error = e.what();
    }
  });
  EXPECT_NE(error.find("premature end of data segment"), std::string::npos) << error;
  if (!largest) GTEST_SKIP() << "allocations are seen only under the address sanitizer";
  EXPECT_LT(*largest, std::size_t{1} << 20) << "bytes taken at once to refuse " << image.size() << " bytes";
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
