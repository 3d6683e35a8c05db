#pragma once
// Windows bitmap files (BMP): a reader of uncompressed 24- and 32-bit pictures and a writer of
// 24-bit ones, over one type. Also the 40-byte bitmap info header, which the images inside an
// icon file share with BMP files.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pelkin::formats {

// A picture with what a BMP file stores besides its pixels.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, width * height, top row first; alpha is FF
  std::int32_t pixels_per_metre_x = 2834;
  std::int32_t pixels_per_metre_y = 2834;
  // Colour table entries as 0x00RRGGBB. A 24-bit picture does not draw with them, but a file
  // may store them (as a hint for displays of 256 colours) and the writer writes them.
  std::vector<std::uint32_t> colour_table;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The 216 colours of the 6 x 6 x 6 cube, each channel one of 00, 33, 66, 99, CC, FF, red
// varying fastest, then green, then blue.
std::vector<std::uint32_t> colour_cube_table();

// Reads a BMP file: a 40-byte (or longer) info header, 24 or 32 bits a pixel, uncompressed,
// rows bottom-up or top-down. Throws FormatError naming the structure and offset of anything
// malformed or unsupported; never reads outside `file`.
Bitmap read_bmp(std::span<const std::uint8_t> file);

// Writes a 24-bit uncompressed BMP file, rows bottom-up, each padded to 4 bytes, with the
// picture's colour table and resolution. Throws std::invalid_argument for an empty picture or a
// pixel count that does not match its size.
std::vector<std::uint8_t> write_bmp(const Bitmap& bitmap);

// The bitmap info header (BITMAPINFOHEADER), as stored little-endian in BMP and ICO files.
struct BitmapInfoHeader {
  std::uint32_t size = 40;  // of the header itself
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: rows bottom-up
  std::uint16_t planes = 1;
  std::uint16_t bit_count = 24;
  std::uint32_t compression = 0;  // 0: uncompressed (BI_RGB)
  std::uint32_t size_image = 0;
  std::int32_t pixels_per_metre_x = 0;
  std::int32_t pixels_per_metre_y = 0;
  std::uint32_t colours_used = 0;
  std::uint32_t colours_important = 0;
};

inline constexpr std::size_t kInfoHeaderSize = 40;

// Reads the header at `offset` of `bytes`; `what` names the file kind in errors ("BMP", "ICO
// image 2"). Checks only that the 40 bytes and the size field fit in `bytes`.
BitmapInfoHeader read_info_header(std::span<const std::uint8_t> bytes, std::size_t offset, const char* what);
// Appends the 40-byte form of `header` (its `size` field is written as 40).
void write_info_header(std::vector<std::uint8_t>& out, const BitmapInfoHeader& header);

// Bytes in one stored row of `width` pixels of `bits` bits: rows are padded to 4 bytes.
std::size_t row_stride(std::int64_t width, int bits);

}  // namespace pelkin::formats
