#pragma once
// JPEG streams for the decoder's tests and the fuzz seeds: a test picture coded as a movie tool
// codes it (tables and an abbreviated image, or one stream with its own tables), and streams
// that cannot be decoded.

#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "tests/formats/bad_files.h"

namespace pelkin::formats::cases {

// A test picture of 64 by 48 pixels: four flat quarters (red, green, blue, white), easy to check
// after lossy coding.
inline constexpr int kWidth = 64;
inline constexpr int kHeight = 48;

struct Colour {
  int r, g, b;
};

inline Colour quarter_colour(int x, int y) {
  const bool right = x >= kWidth / 2;
  const bool bottom = y >= kHeight / 2;
  if (!right && !bottom) return {220, 20, 30};
  if (right && !bottom) return {30, 200, 40};
  if (!right && bottom) return {20, 40, 210};
  return {250, 250, 250};
}

// A picture coded as a movie tool codes it: a tables-only stream and an abbreviated image
// stream (JPEGTables and DefineBits), and the same picture as one stream with its own tables.
struct Encoded {
  Bytes tables;
  Bytes image;
  Bytes full;  // one interchange stream with its own tables
};

inline Bytes take(unsigned char* buffer, unsigned long size) {
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// Codes `rgb` (three bytes a pixel, rows one after the other) at libjpeg's `quality`.
inline Encoded encode_rgb(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);

  const auto code = [&](boolean with_tables) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    jpeg_start_compress(&cinfo, with_tables);  // FALSE: the tables count as sent
    while (cinfo.next_scanline < cinfo.image_height) {
      auto row = const_cast<JSAMPROW>(&rgb[std::size_t{cinfo.next_scanline} * width * 3]);
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return take(buffer, size);
  };

  Encoded out;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  jpeg_write_tables(&cinfo);
  out.tables = take(buffer, size);
  out.image = code(FALSE);
  out.full = code(TRUE);
  jpeg_destroy_compress(&cinfo);
  return out;
}

// The test picture, coded at quality 90.
inline Encoded encode_test_picture() {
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
  return encode_rgb(kWidth, kHeight, rgb, 90);
}

inline Bytes without_end_marker(const Bytes& stream) { return Bytes(stream.begin(), stream.end() - 2); }

// The stream cut halfway through the coded data after its start of scan segment.
inline Bytes cut_in_scan(const Bytes& stream) {
  std::size_t sos = 0;
  while (!(stream[sos] == 0xFF && stream[sos + 1] == 0xDA)) ++sos;
  const std::size_t data = sos + 2 + (std::size_t{stream[sos + 2]} << 8 | stream[sos + 3]);
  return Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(data + (stream.size() - data) / 2));
}

inline Bytes with_stray_pair(const Bytes& stream) {
  Bytes out = {0xFF, 0xD9, 0xFF, 0xD8};
  out.insert(out.end(), stream.begin(), stream.end());
  return out;
}

// A tables stream and an image to decode with it; `message` is a part of the error of one that
// cannot be decoded.
struct JpegCase {
  const char* name;
  Bytes tables;
  Bytes image;
  const char* message = "";
};

// Streams that decode to the test picture.
inline std::vector<JpegCase> good_jpeg_streams(const Encoded& encoded) {
  return {
      {"separate tables", encoded.tables, encoded.image},
      {"stray pair before the image", encoded.tables, with_stray_pair(encoded.image)},
      {"stray pair before both streams", with_stray_pair(encoded.tables), with_stray_pair(encoded.image)},
      {"interchange stream, no tables", {}, encoded.full},
      // Whole coded data without the end marker after it.
      {"image without its end marker", encoded.tables, without_end_marker(encoded.image)},
  };
}

// Streams that cannot be decoded, each with a part of the error (which also names "JPEG").
inline std::vector<JpegCase> bad_jpeg_streams(const Encoded& encoded) {
  return {
      // No bytes at all.
      {"empty image", encoded.tables, {}, "no data"},
      // Not a JPEG: libjpeg's own complaint must come through.
      {"not a JPEG", encoded.tables, {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "Not a JPEG file"},
      // An abbreviated image whose tables are missing.
      {"tables missing", {}, encoded.image, "table"},
      // Only tables where the image should be.
      {"tables as image", encoded.tables, encoded.tables, "no image"},
      // Coded data that ends early: the rest of the picture would be made up from nothing.
      {"image cut inside its scan", encoded.tables, cut_in_scan(encoded.image), "premature end of data segment"},
      {"interchange stream cut inside its scan", {}, cut_in_scan(encoded.full), "premature end of data segment"},
  };
}

}  // namespace pelkin::formats::cases
