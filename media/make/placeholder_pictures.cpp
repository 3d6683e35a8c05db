// Placeholder until the real drawings land; delete this file when they do.

#include <fstream>

#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {
// Fills a w by h image with palette index 1 out of a two-colour palette.
[[maybe_unused]] IndexedImage blank(int w, int h) {
  IndexedImage im;
  im.width = w;
  im.height = h;
  im.palette = {{0, 0, 0, 0}, {0, 255, 0, 255}};
  im.pixels.assign(static_cast<std::size_t>(w) * h, 1);
  return im;
}
[[maybe_unused]] std::vector<IndexedImage> blanks(int n, int w, int h) { return std::vector<IndexedImage>(n, blank(w, h)); }
[[maybe_unused]] void touch(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary); }
}  // namespace

// Creates eight zero-length files in dir. Unlike the movie names, these names carry their own
// extension, either .bmp or .ico, so nothing is appended to them. Files that already exist are
// truncated, and a failed open goes unreported.
void write_pictures(const std::filesystem::path& dir) {
  for (const char* n : {"lotus_bud.bmp", "lotus_leaf.bmp", "froglet_leap.bmp", "next_arrow_right.bmp",
                        "next_arrow_up.bmp", "next_arrow_left.bmp", "app_icon.ico", "hand_pointer.ico"}) {
    // The / operator joins dir and the name with the platform's separator.
    touch(dir / n);
  }
}

}  // namespace pelkin::make
