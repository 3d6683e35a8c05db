// libFuzzer target over the JPEG pictures of movies: a tables stream and an abbreviated image,
// decoded through libjpeg and made into the player's surface. The input is a little-endian
// 16-bit length, that many bytes of tables (JPEGTables), and the image (DefineBits) after them.
// The decoder may refuse the input with its FormatError; anything else (a crash, a sanitizer
// report, another exception, a broken rule below) is a finding.

#include <algorithm>
#include <cstdint>
#include <span>

#include "formats/error.h"
#include "formats/jpeg.h"
#include "player/bitmaps.h"
#include "tests/fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelkin;
  using fuzz::require;
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t stated = size >= 2 ? std::size_t{data[0]} | std::size_t{data[1]} << 8 : 0;
  const std::span<const std::uint8_t> rest = input.subspan(std::min<std::size_t>(2, size));
  const std::span<const std::uint8_t> tables = rest.first(std::min(stated, rest.size()));
  const std::span<const std::uint8_t> image = rest.subspan(tables.size());

  formats::RgbImage decoded;
  try {
    decoded = formats::decode_jpeg(tables, image);
  } catch (const formats::FormatError&) {
    return 0;
  }
  require(decoded.width > 0 && decoded.height > 0, "a JPEG picture that decodes is empty");
  require(decoded.pixels.size() == static_cast<std::size_t>(decoded.width) * decoded.height * 3,
          "a JPEG picture's pixels do not fill its size");
  const player::Surface surface = player::surface_from_rgb(decoded);
  require(surface.width() == decoded.width && surface.height() == decoded.height,
          "a JPEG picture's surface is not its size");
  return 0;
}
