// Placeholder until the real drawings land; delete this file when they do.

#include <fstream>

#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {
// Builds a w by h indexed image with a two-entry palette and every pixel set to index 1. The width
// is widened to size_t before multiplying, so w * h is not worked out in int.
[[maybe_unused]] IndexedImage blank(int w, int h) {
  IndexedImage im;
  im.width = w;
  im.height = h;
  im.palette = {{0, 0, 0, 0}, {0, 255, 0, 255}};
  im.pixels.assign(static_cast<std::size_t>(w) * h, 1);
  return im;
}
// Returns n copies of one blank frame; n of zero gives an empty vector.
[[maybe_unused]] std::vector<IndexedImage> blanks(int n, int w, int h) { return std::vector<IndexedImage>(n, blank(w, h)); }
[[maybe_unused]] void touch(const std::filesystem::path& p) { std::ofstream(p, std::ios::binary); }
}  // namespace

// Each returns a frame count and a frame size, e.g. two frames of 89 by 60 for the frog.
std::vector<IndexedImage> draw_frog_blink() { return blanks(2, 89, 60); }
std::vector<IndexedImage> draw_turtle_hide() { return blanks(5, 141, 118); }
std::vector<IndexedImage> draw_fish_swim() { return blanks(14, 144, 52); }
std::vector<IndexedImage> draw_question_mark_spin() { return blanks(12, 96, 67); }

}  // namespace pelkin::make
