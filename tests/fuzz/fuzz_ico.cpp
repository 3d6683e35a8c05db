// libFuzzer target over the ICO reader. The reader may refuse the input with its FormatError;
// anything else (a crash, a sanitizer report, another exception, a broken rule below) is a
// finding. Every image of an icon that reads is whole, its indexes lie in its colour table, its
// pixels can be had as ARGB (the pointer and the window icon take the 32 by 32 one), and the icon
// comes back the same when written and read again.

#include <cstdint>
#include <span>

#include "formats/error.h"
#include "formats/ico.h"
#include "tests/fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelkin::formats;
  using pelkin::fuzz::require;
  Icon icon;
  try {
    icon = read_ico(std::span<const std::uint8_t>(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  require(!icon.images.empty(), "an icon that reads has no image");
  for (const IconImage& image : icon.images) {
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    require(count > 0 && image.indices.size() == count && image.mask.size() == count,
            "an icon image's indexes or mask do not fill its size");
    require(!image.palette.empty() && image.palette.size() <= std::size_t{1} << image.bits_per_pixel,
            "an icon image's colour table does not suit its depth");
    for (std::uint8_t i : image.indices) {
      require(i < image.palette.size(), "an index lies past the colour table");
    }
    require(image.argb().size() == count, "an icon image's ARGB pixels do not fill its size");
  }
  try {
    require(icon_argb(icon, 32).size() == 32 * 32, "the 32 by 32 image is not 32 by 32");
  } catch (const FormatError&) {
    // No 32 by 32 image: the pointer and the window icon refuse the file.
  }

  const Icon back = read_ico(write_ico(icon));
  require(back.images.size() == icon.images.size(), "an icon does not keep its images when written");
  for (std::size_t n = 0; n < icon.images.size(); ++n) {
    const IconImage& a = icon.images[n];
    const IconImage& b = back.images[n];
    require(a.width == b.width && a.height == b.height && a.bits_per_pixel == b.bits_per_pixel &&
                a.palette == b.palette && a.indices == b.indices && a.mask == b.mask,
            "an icon that reads does not survive writing and reading again");
  }
  return 0;
}
