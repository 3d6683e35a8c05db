/*
 * Converts between cairo ARGB32 surfaces and indexed pictures, and lays pictures out as a PNG
 * grid. index_surface builds the colour table while it scans. to_surface goes the other way, and
 * write_contact_sheet uses it for each picture. pad_palette only ever grows a table. Surfaces
 * returned by to_surface belong to the caller, who must destroy them.
 */
#include "media/make/indexed.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pelkin::make {

IndexedImage index_surface(cairo_surface_t* surface, bool opaque) {
  // Flushing makes the pixel data read below include any drawing cairo still holds pending.
  cairo_surface_flush(surface);
  IndexedImage out;
  out.width = cairo_image_surface_get_width(surface);
  out.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // Rows lie `stride` bytes apart, which can be more than width × 4. Each pixel is a
    // native-endian 32-bit word with alpha in the top byte.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t p = row[x];
      const int a = static_cast<int>(p >> 24);
      Rgba c;
      // The cut is at half coverage: alpha 127 becomes transparent (or black when `opaque`), while
      // alpha 128 is kept as fully opaque with its colour recovered.
      if (a < 128) {
        c = opaque ? Rgba{0, 0, 0, 255} : Rgba{0, 0, 0, 0};
      } else {
        // cairo stores premultiplied colour; undo it for partly covered pixels.
        auto un = [a](std::uint32_t v) { return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a)); };
        c = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), 255};
      }
      // The linear search keeps entries in order of first appearance, at a cost per pixel that
      // grows with the table.
      auto it = std::find(out.palette.begin(), out.palette.end(), c);
      if (it == out.palette.end()) {
        // Up to 256 colours fit a one-byte index; the 257th distinct colour throws.
        if (out.palette.size() == 256) {
          throw std::runtime_error("picture of " + std::to_string(out.width) + "x" +
                                   std::to_string(out.height) + " has more than 256 colours");
        }
        out.palette.push_back(c);
        it = out.palette.end() - 1;
      }
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          static_cast<std::uint8_t>(it - out.palette.begin());
    }
  }
  return out;
}

void pad_palette(IndexedImage& image, std::size_t size, Rgba filler) {
  // The table is never shrunk: a larger table throws instead of dropping entries that pixels may
  // use.
  if (image.palette.size() > size) {
    throw std::runtime_error("colour table has " + std::to_string(image.palette.size()) +
                             " entries, more than " + std::to_string(size));
  }
  image.palette.resize(size, filler);
}

cairo_surface_t* to_surface(const IndexedImage& image) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const Rgba c = image.at(x, y);
      // Only alpha 0 is written transparent. Any other alpha is written as 255, so the
      // unpremultiplied colour is also the premultiplied one.
      row[x] = c.a == 0 ? 0u
                        : (0xFFu << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
  }
  // Tells cairo that its pixel data was changed directly.
  cairo_surface_mark_dirty(s);
  return s;
}

void write_contact_sheet(const std::filesystem::path& png, std::span<const IndexedImage> images,
                         int scale, int per_row) {
  if (images.empty()) return;
  int cell_w = 0, cell_h = 0;
  for (const auto& im : images) {
    cell_w = std::max(cell_w, im.width * scale);
    cell_h = std::max(cell_h, im.height * scale);
  }
  const int gap = 4;
  // For example, 12 pictures with per_row 8 give 8 columns and (12 + 7) / 8 = 2 rows.
  const int cols = std::min<int>(per_row, static_cast<int>(images.size()));
  const int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
  // Every cell is the size of the largest magnified picture, with 4 px between and around the
  // cells. RGB24 has no alpha, so transparent pixels show the grey ground.
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * (cell_w + gap) + gap,
                                                      rows * (cell_h + gap) + gap);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int cx = gap + static_cast<int>(i % cols) * (cell_w + gap);
    const int cy = gap + static_cast<int>(i / cols) * (cell_h + gap);
    cairo_surface_t* pic = to_surface(images[i]);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    // Nearest filtering keeps each magnified pixel a hard square instead of blurring it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, png.c_str());
  cairo_surface_destroy(sheet);
}

}  // namespace pelkin::make
