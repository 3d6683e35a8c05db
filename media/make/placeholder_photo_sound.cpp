// Placeholder until the real drawings land; delete this file when they do.

#include <fstream>

#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {
// Gives a w by h image whose pixels all hold palette index 1, the size computed in size_t.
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

// Each returns default-constructed values, so their contents are whatever those types start with.
Photograph make_photograph() { return {}; }
// Three default cut-outs, one for each element of the returned vector.
std::vector<CutOut> tadpole_swim_cutouts() { return std::vector<CutOut>(3); }
CutOut tadpole_still_cutout() { return {}; }
// Both sounds come back as default Mp3 values, with no encoding step.
Mp3 make_song() { return {}; }
Mp3 make_click() { return {}; }


}  // namespace pelkin::make
