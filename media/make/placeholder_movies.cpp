// Placeholder until the real drawings land; delete this file when they do.

#include <fstream>

#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {
// Makes a w by h image in which every pixel uses palette index 1, the second of its two entries.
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

// Creates one empty .swf file in dir for each of the eleven names. A file that already exists is
// truncated to zero bytes, and dir must already exist because nothing creates it.
void write_movies(const std::filesystem::path& dir) {
  for (const char* n : {"title_music", "start_button", "email_icon", "tadpole_swim", "tadpole_still",
                        "frog_blink", "turtle_hide", "fish_swim", "question_mark_spin",
                        "restart_arrow", "exit_door"}) {
    // std::string(n) is needed so that + joins text rather than adding to a char pointer; the
    // ofstream inside touch creates the file and closes it at once.
    touch(dir / (std::string(n) + ".swf"));
  }
}

}  // namespace pelkin::make
