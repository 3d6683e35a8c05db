// Writes the six pictures and two icons, and contact sheets of them to look at.

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "media/make/pictures.h"
#include "media/make/writers.h"

namespace pelkin::make {
namespace {

// Opens with truncation and throws std::runtime_error naming the path if the stream has failed,
// whether on opening or while writing, since a failed open also makes the write fail.
void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// One image copied for a contact sheet, its pixels row by row, width times height of them.
struct SheetItem {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // alpha 0 or FF
};

// The items side by side in one row, each magnified `scale` times, on a grey ground with a
// light chequer under transparent pixels.
void write_sheet(const std::filesystem::path& png, std::span<const SheetItem> items, int scale) {
  // Items sit in one row with a gap before each and after the last. For example, items 42 and 183
  // wide at scale 3 give 8 + (126 + 8) + (549 + 8) = 699 pixels. The height is the tallest item
  // plus a gap above and below.
  const int gap = 8;
  int width = gap, height = 0;
  for (const auto& it : items) {
    width += it.width * scale + gap;
    height = std::max(height, it.height * scale);
  }
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height + 2 * gap);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_paint(cr);
  int left = gap;
  for (const auto& it : items) {
    for (int y = 0; y < it.height; ++y) {
      for (int x = 0; x < it.width; ++x) {
        const std::uint32_t p = it.argb[static_cast<std::size_t>(y) * it.width + x];
        // Any nonzero alpha byte counts as opaque. Zero alpha gets a chequer that alternates with
        // x + y, so each square is one magnified pixel.
        if (p >> 24) {
          cairo_set_source_rgb(cr, (p >> 16 & 0xFF) / 255.0, (p >> 8 & 0xFF) / 255.0, (p & 0xFF) / 255.0);
        } else {
          const double v = (x + y) % 2 ? 0.75 : 0.85;
          cairo_set_source_rgb(cr, v, v, v);
        }
        // Each source pixel becomes one filled square, scale pixels on a side.
        cairo_rectangle(cr, left + x * scale, gap + y * scale, scale, scale);
        cairo_fill(cr);
      }
    }
    left += it.width * scale + gap;
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, png.c_str());
  cairo_surface_destroy(sheet);
}

}  // namespace

// Draws every picture and icon, writes each as a .bmp or .ico named after its entry, then writes
// three contact sheets into a "sheets" subfolder.
void write_pictures(const std::filesystem::path& dir) {
  const struct {
    const char* name;
    formats::Bitmap (*draw)();
  } pictures[] = {
      {"lotus_bud", draw_lotus_bud},
      {"lotus_leaf", draw_lotus_leaf},
      {"froglet_leap", draw_froglet_leap},
      {"next_arrow_right", draw_next_arrow_right},
      {"next_arrow_up", draw_next_arrow_up},
      {"next_arrow_left", draw_next_arrow_left},
  };
  std::vector<SheetItem> picture_items, arrow_items, icon_items;
  for (const auto& p : pictures) {
    const formats::Bitmap b = p.draw();
    write_file(dir / (std::string(p.name) + ".bmp"), formats::write_bmp(b));
    (std::string_view(p.name).starts_with("next_") ? arrow_items : picture_items)
        .push_back({b.width, b.height, b.pixels});
  }
  const struct {
    const char* name;
    formats::Icon (*draw)();
  } icons[] = {{"app_icon", draw_app_icon}, {"hand_pointer", draw_hand_pointer}};
  for (const auto& i : icons) {
    const formats::Icon icon = i.draw();
    write_file(dir / (std::string(i.name) + ".ico"), formats::write_ico(icon));
    // Every image of an icon becomes its own sheet item, so an icon holding two sizes gives two.
    for (const auto& im : icon.images) icon_items.push_back({im.width, im.height, im.argb()});
  }

  const auto sheets = dir / "sheets";
  // Creating the folder succeeds as well when it already exists.
  std::filesystem::create_directories(sheets);
  write_sheet(sheets / "pictures.png", picture_items, 3);
  write_sheet(sheets / "arrows.png", arrow_items, 4);
  write_sheet(sheets / "icons.png", icon_items, 12);
}

}  // namespace pelkin::make
