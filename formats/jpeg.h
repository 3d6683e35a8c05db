#pragma once
// Decoding the JPEG pictures of a movie: a DefineBits image is an abbreviated stream whose
// quantisation and Huffman tables come from the movie's one JPEGTables stream.

#include <cstdint>
#include <span>
#include <vector>

namespace pelkin::formats {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // R, G, B per pixel, rows top to bottom, no padding
};

// Decodes `image` with the tables of `tables` (which may be empty when the image carries its own).
// Either stream may begin with, or hold before its frame header, the stray end/start marker pair
// FF D9 FF D8 that older movie tools wrote; it is skipped. Throws FormatError naming the stream
// and libjpeg's complaint for anything undecodable.
RgbImage decode_jpeg(std::span<const std::uint8_t> tables, std::span<const std::uint8_t> image);

// The stream without the stray FF D9 FF D8 pairs found among its markers before the scan.
std::vector<std::uint8_t> strip_stray_markers(std::span<const std::uint8_t> stream);

}  // namespace pelkin::formats
