// libFuzzer target over the BMP reader. The reader may refuse the input with its FormatError;
// anything else (a crash, a sanitizer report, another exception, a broken rule below) is a
// finding. A picture that reads is whole and opaque, and comes back the same (pixels, colour
// table, resolution) when written and read again.

#include <cstdint>
#include <span>

#include "formats/bmp.h"
#include "formats/error.h"
#include "tests/fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelkin::formats;
  using pelkin::fuzz::require;
  Bitmap bitmap;
  try {
    bitmap = read_bmp(std::span<const std::uint8_t>(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  require(bitmap.width > 0 && bitmap.height > 0, "a picture that reads is empty");
  require(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height,
          "a picture's pixels do not fill its size");
  for (std::uint32_t p : bitmap.pixels) require(p >> 24 == 0xFF, "a pixel of a BMP picture is not opaque");
  for (std::uint32_t c : bitmap.colour_table) require(c >> 24 == 0, "a colour table entry has a fourth byte");

  const Bitmap back = read_bmp(write_bmp(bitmap));
  require(back.width == bitmap.width && back.height == bitmap.height && back.pixels == bitmap.pixels &&
              back.colour_table == bitmap.colour_table &&
              back.pixels_per_metre_x == bitmap.pixels_per_metre_x &&
              back.pixels_per_metre_y == bitmap.pixels_per_metre_y,
          "a picture that reads does not survive writing and reading again");
  return 0;
}
