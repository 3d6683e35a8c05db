// Placeholder until the real drawings land; delete this file when they do.

#include <fstream>

#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {
// Returns a w by h image in which every pixel holds palette index 1.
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

// Each returns a count of equal frames, e.g. twelve frames of 50 by 50 for the email icon.
std::vector<IndexedImage> draw_email_icon() { return blanks(12, 50, 50); }
std::vector<IndexedImage> draw_restart_arrow() { return blanks(38, 42, 34); }
std::vector<IndexedImage> draw_exit_door() { return blanks(9, 40, 40); }
// The start button is a single image rather than a vector of frames.
IndexedImage draw_start_button() { return blank(30, 30); }

}  // namespace pelkin::make
