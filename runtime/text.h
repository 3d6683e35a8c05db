#pragma once
// Captions: the program's own fontconfig mapping from the four face names of the layouts to CJK
// fonts installed from Debian, and drawing a caption into its box with pango.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pelkin::runtime {

struct FontSpec {
  std::string face;     // "仿宋_GB2312", "黑体", "楷体_GB2312" or "宋体", asked for as it stands
  double points = 9;    // 15.75, 18, 21.75, 24, 48: 21, 24, 29, 32, 64 pixels at 96 dpi
  int weight = 400;     // 400 normal, 700 bold
};

// Draws `caption` (UTF-8) with the cairo origin at the box's top-left corner: left-aligned,
// wrapped into lines no wider than `width` pixels (breaking at a blank or between two
// full-width characters, no hyphens), leading blanks kept, one line every font pixel size,
// in `rgb` (0xRRGGBB); nothing is drawn outside the box. The caller fills the box first.
void draw_caption(cairo_t* cr, std::string_view caption, const FontSpec& font, std::uint32_t rgb,
                  int width, int height);

// The lines the caption breaks into in a box `width` pixels wide (for tests).
int caption_line_count(std::string_view caption, const FontSpec& font, int width);

// Checks once that the face names resolve to fonts with Chinese glyphs; throws RuntimeError
// with a clear message when no CJK font is installed.
void check_fonts();

}  // namespace pelkin::runtime
