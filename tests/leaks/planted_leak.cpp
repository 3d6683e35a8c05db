// Draws a caption the way a screen does, then forgets one object of the kind named on the
// command line: "surface" a cairo image surface, "layout" a pango layout, "none" nothing. The leak
// check at exit must report the forgotten object as made by the function below that made it, and
// report nothing at all when nothing was forgotten.

#include <cairo.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "runtime/fonts.h"
#include "runtime/text.h"

namespace {

using namespace pelkin::runtime;

const FontSpec kFont{"楷体_GB2312", 21.75, 400};

[[gnu::noinline]] void forget_a_surface() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
  std::cout << "made a surface of " << cairo_image_surface_get_width(surface) << " pixels\n";
}

[[gnu::noinline]] void forget_a_layout() {
  ContextPtr context = make_font_context();
  PangoLayout* layout = make_caption_layout(context.get(), "小蝌蚪找妈妈", kFont, 200).release();
  std::cout << "laid out " << pango_layout_get_line_count(layout) << " line\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::atexit(release_fonts);
  const std::string_view kind = argc > 1 ? argv[1] : "";
  if (kind != "none" && kind != "surface" && kind != "layout") {
    std::cerr << "usage: pelkin_planted_leak none|surface|layout\n";
    return 2;
  }
  cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 100);
  cairo_t* cr = cairo_create(frame);
  draw_caption(cr, "小蝌蚪找妈妈", kFont, 0xC00000, 300, 60);
  cairo_destroy(cr);
  cairo_surface_destroy(frame);

  if (kind == "surface") forget_a_surface();
  if (kind == "layout") forget_a_layout();
  return 0;
}
