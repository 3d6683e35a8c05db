#pragma once
// Windows icon files (ICO, type 1): a reader and a writer of icons whose images are
// colour-mapped bitmaps (1, 4 or 8 bits a pixel) with a transparency mask.

#include <cstdint>
#include <span>
#include <vector>

namespace pelkin::formats {

// One image of an icon. A pixel shows palette[index] where its mask bit is 0. Where the mask bit
// is 1 the screen shows through: unchanged under a black colour, inverted under any other
// colour (icons here never invert).
struct IconImage {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 8;              // 1, 4 or 8
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB, at most 1 << bits_per_pixel entries
  std::vector<std::uint8_t> indices;   // width * height palette indexes, top row first
  std::vector<std::uint8_t> mask;      // width * height, 1 = transparent, top row first

  std::uint8_t index_at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
  bool transparent_at(int x, int y) const { return mask[static_cast<std::size_t>(y) * width + x] != 0; }
  // The pixels as 0xAARRGGBB, top row first: the palette colour with alpha FF where the mask is
  // 0, and 0x00000000 where it is 1 (an inverting pixel, which has no ARGB form, is transparent).
  std::vector<std::uint32_t> argb() const;
};

struct Icon {
  std::vector<IconImage> images;  // in directory order
};

// Reads an ICO file. Throws FormatError naming the structure and offset of anything malformed
// or unsupported (a cursor file, PNG-compressed or 16- to 32-bit images); never reads outside
// `file`.
Icon read_ico(std::span<const std::uint8_t> file);

// Writes the icon: the directory, then each image as bitmap info header (height doubled),
// colour table, colour bitmap and mask, rows bottom-up and padded to 4 bytes. Throws
// std::invalid_argument for an image that cannot be stored (size outside 1..256, a depth other
// than 1, 4 or 8, a table too long, an index past the table, arrays of the wrong length).
std::vector<std::uint8_t> write_ico(const Icon& icon);

// The ARGB pixels (mask applied, see IconImage::argb) of the icon's `size` by `size` image.
// Throws FormatError when the icon has no image of that size.
std::vector<std::uint32_t> icon_argb(const Icon& icon, int size);

}  // namespace pelkin::formats
