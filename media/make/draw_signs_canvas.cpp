/*
 * Wraps a cairo ARGB32 image surface as a pixel board. The constructor creates and flushes the
 * surface, put writes 32-bit words straight into its rows and clips every write, fill_rect and
 * paint reduce to put, and indexed marks the surface dirty before index_surface reads it.
 */
#include "media/make/draw_signs_canvas.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "media/make/indexed.h"

namespace pelkin::make::signs {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // The surface is destroyed here because a throwing constructor never runs the destructor.
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot make a drawing board of " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  cairo_surface_flush(surface_);  // the pixels are written directly from here on
}

Canvas::~Canvas() { cairo_surface_destroy(surface_); }

void Canvas::put(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_));
  // Rows lie stride bytes apart, which may exceed width times four, so each row start is found
  // from the stride.
  auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
  // ARGB32 is premultiplied: a transparent pixel is all zero, an opaque one its plain colour.
  row[x] = c.a == 0 ? 0u : (0xFFu << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgba c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy) {
    for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) put(xx, yy, c);
  }
}

void Canvas::glyph(const Glyph& rows, int x, int y, Rgba c) { paint(rows, x, y, {{'#', c}}); }

void Canvas::paint(const Glyph& rows, int x, int y, std::initializer_list<std::pair<char, Rgba>> inks) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      // A cell whose letter matches several inks takes each in turn, so the last one listed wins.
      for (const auto& [letter, colour] : inks) {
        if (rows[r][k] == letter) put(x + static_cast<int>(k), y + static_cast<int>(r), colour);
      }
    }
  }
}

IndexedImage Canvas::indexed(bool opaque) {
  // This tells cairo that the pixels changed outside its own drawing calls.
  cairo_surface_mark_dirty(surface_);
  return index_surface(surface_, opaque);
}

int glyph_width(const Glyph& rows) {
  std::size_t w = 0;
  for (auto r : rows) w = std::max(w, r.size());
  return static_cast<int>(w);
}

}  // namespace pelkin::make::signs
