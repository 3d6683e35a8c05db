#include "runtime/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "runtime/error.h"
#include "runtime/fontconfig_map.h"
#include "runtime/text.h"

namespace pelkin::runtime {
namespace {

PangoFontMap* make_font_map() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) throw RuntimeError("fontconfig: cannot load the system configuration");
  const std::string text = fontconfig_text();
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue)) {
    FcConfigDestroy(config);
    throw RuntimeError("fontconfig: the program's font mapping does not parse");
  }
  // A new font map makes sure on a thread of its own that fontconfig's current configuration is
  // loaded, and waits for that before its first font. Made current, the program's configuration
  // is the one it finds, instead of the system's being loaded a second time.
  FcConfigSetCurrent(config);
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (map == nullptr) {
    FcConfigDestroy(config);
    throw RuntimeError("pango: no FreeType font map");
  }
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  FcConfigDestroy(config);  // the font map and fontconfig hold their own references
  return map;
}

std::mutex map_mutex;
PangoFontMap* the_map = nullptr;  // made on first use, freed by release_fonts()

}  // namespace

PangoFontMap* font_map() {
  std::lock_guard lock(map_mutex);
  if (the_map == nullptr) the_map = make_font_map();
  return the_map;
}

void release_fonts() {
  std::lock_guard lock(map_mutex);
  if (PangoFontMap* map = std::exchange(the_map, nullptr)) {
    // The map's fontconfig thread holds the map while it sorts the fonts for a face that was
    // asked for: that ends within moments, or seconds in a sanitizer build on a busy machine.
    // A context or layout that was never freed holds it for good: then the map stays with its
    // cairo fonts and fontconfig patterns, and so do the caches, and the leak checker reports
    // the forgotten object with what it holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_atomic_int_get(&G_OBJECT(map)->ref_count) > 1 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool held = g_atomic_int_get(&G_OBJECT(map)->ref_count) > 1;
    // This pango keeps its reference to the configuration when the map is finalized: the map
    // lets go of it when told to use none.
    if (!held) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), nullptr);
    g_object_unref(map);
    if (held) return;
  }
  // cairo's font faces hold fontconfig patterns: cairo first.
  cairo_debug_reset_static_data();
  FcFini();
}

ContextPtr make_font_context() {
  ContextPtr context(pango_font_map_create_context(font_map()));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(context.get(), 96);
  pango_context_set_round_glyph_positions(context.get(), TRUE);
  return context;
}

int pixel_size(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

LayoutPtr make_caption_layout(PangoContext* context, std::string_view caption, const FontSpec& font,
                              int width) {
  LayoutPtr layout(pango_layout_new(context));
  const int px = pixel_size(font.points);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.face.c_str());
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(font.weight));
  pango_layout_set_font_description(layout.get(), desc);
  pango_font_description_free(desc);

  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_insert_hyphens_new(FALSE));
  // The stand-in fonts have taller natural lines than the fonts the boxes were drawn for.
  pango_attr_list_insert(attrs, pango_attr_line_height_new_absolute(px * PANGO_SCALE));
  pango_layout_set_attributes(layout.get(), attrs);
  pango_attr_list_unref(attrs);

  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
  pango_layout_set_width(layout.get(), width * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout.get(), caption.data(), static_cast<int>(caption.size()));
  return layout;
}

void check_fonts() {
  static bool checked = false;
  if (checked) return;
  ContextPtr context = make_font_context();
  for (const FaceMapping& m : face_mappings()) {
    const std::string face(m.face);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, face.c_str());
    pango_font_description_set_absolute_size(desc, 21 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(font_map(), context.get(), desc);
    pango_font_description_free(desc);
    // "妈" stands for the Chinese text: a font that lacks it is not a CJK font.
    const bool has_cjk = font != nullptr && pango_font_has_char(font, U'妈');
    if (font != nullptr) g_object_unref(font);
    if (!has_cjk) {
      throw RuntimeError("no CJK font found for \"" + face + "\": install " + std::string(m.packages));
    }
  }
  checked = true;
}

}  // namespace pelkin::runtime
