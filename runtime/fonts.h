#pragma once
// The one pango font map of the process, resolving the layouts' face names through the program's
// own fontconfig mapping, the pango contexts that captions are laid out in, and caption layouts.

#include <pango/pango.h>

#include <memory>
#include <string_view>

#include "runtime/text.h"

namespace pelkin::runtime {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using ContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Made on first use and kept until release_fonts().
PangoFontMap* font_map();

// Frees the font map with the program's fontconfig configuration, then the caches that cairo
// and fontconfig keep for the whole process, so that a leak checker at exit reports only what
// the program itself lost. Call it at exit, after every cairo and pango object is freed (the
// statics that hold surfaces included: register it with std::atexit before they are made).
void release_fonts();

// A fresh context on font_map() with the caption render settings: grey-scale anti-aliasing and
// glyph advances rounded to whole pixels, so a full-width character advances exactly one em.
ContextPtr make_font_context();

// Points at 96 dots per inch to whole pixels: 15.75 -> 21, 48 -> 64.
int pixel_size(double points);

// Lays `caption` out the way a caption box sets it: the face as it stands at its pixel size,
// left-aligned, wrapped at `width` pixels at a blank or between two full-width characters, no
// hyphens, leading blanks kept, one line every pixel size.
LayoutPtr make_caption_layout(PangoContext* context, std::string_view caption, const FontSpec& font,
                              int width);

}  // namespace pelkin::runtime
