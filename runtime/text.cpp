/*
 * Each call builds a fresh font context and caption layout. draw_caption first matches the context
 * to the cairo target, clips to the box, takes the colour from the 0xRRGGBB bytes (0xFF8000 gives
 * 1, about 0.5, 0) and restores the cairo state afterwards.
 */
#include "runtime/text.h"

#include <pango/pangocairo.h>

#include "runtime/fonts.h"

namespace pelkin::runtime {

void draw_caption(cairo_t* cr, std::string_view caption, const FontSpec& font, std::uint32_t rgb,
                  int width, int height) {
  ContextPtr context = make_font_context();
  pango_cairo_update_context(cr, context.get());
  LayoutPtr layout = make_caption_layout(context.get(), caption, font, width);

  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

int caption_line_count(std::string_view caption, const FontSpec& font, int width) {
  ContextPtr context = make_font_context();
  LayoutPtr layout = make_caption_layout(context.get(), caption, font, width);
  return pango_layout_get_line_count(layout.get());
}

}  // namespace pelkin::runtime
