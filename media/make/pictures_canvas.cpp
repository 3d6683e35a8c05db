/*
 * Draws a 24-bit picture through cairo and turns it into a colour-cube bitmap. PictureCanvas owns
 * an RGB24 surface painted black and a context on it; callers draw through cr(), then call finish,
 * which blacks out faint haze and everything outside the given rectangles and checks that each
 * rectangle is spanned exactly. The free helpers turn 0xRRGGBB values into cairo colours and build
 * ellipse paths.
 */
#include "media/make/pictures_canvas.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pelkin::make {
namespace {

// Anti-aliased edges fade out over black; below this (in every channel) a pixel reads as black
// anyway and is made exactly black.
constexpr std::uint32_t kHaze = 12;

std::string describe(const PixelRect& r) {
  return "x " + std::to_string(r.left) + " to " + std::to_string(r.right) + ", y " + std::to_string(r.top) +
         " to " + std::to_string(r.bottom);
}

}  // namespace

// The RGB24 surface is painted black explicitly so that untouched pixels read as 00 00 00.
PictureCanvas::PictureCanvas(std::string name, int width, int height)
    : name_(std::move(name)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

// The context is destroyed before the surface it draws on.
PictureCanvas::~PictureCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

formats::Bitmap PictureCanvas::finish(std::span<const PixelRect> drawn) {
  // Flushing makes pending drawing visible in the raw data read below.
  cairo_surface_flush(surface_);
  formats::Bitmap out;
  out.width = cairo_image_surface_get_width(surface_);
  out.height = cairo_image_surface_get_height(surface_);
  out.colour_table = formats::colour_cube_table();
  // Rows can be padded, so each row is found by stride rather than by width times 4.
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  auto inside = [&](int x, int y) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const PixelRect& r) {
      return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    });
  };
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      std::uint32_t p = row[x] & 0xFFFFFF;
      // A pixel is haze only when all three channels are below kHaze: 0x0B0A05 becomes black, but
      // 0x0C0000 stays because its red is 12.
      const bool haze = (p >> 16) < kHaze && ((p >> 8) & 0xFF) < kHaze && (p & 0xFF) < kHaze;
      if (haze || !inside(x, y)) p = 0;
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = 0xFF000000u | p;
    }
  }
  for (const PixelRect& r : drawn) {
    // The bounds start inverted so the first non-black pixel sets all four. If a rectangle holds
    // no non-black pixel, they stay inverted and the check below throws.
    PixelRect got{r.right + 1, r.bottom + 1, r.left - 1, r.top - 1};
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        // This runs on the cleaned pixels, so cleared haze does not count towards the span.
        if ((out.at(x, y) & 0xFFFFFF) == 0) continue;
        got = {std::min(got.left, x), std::min(got.top, y), std::max(got.right, x), std::max(got.bottom, y)};
      }
    }
    if (got.left != r.left || got.top != r.top || got.right != r.right || got.bottom != r.bottom) {
      throw std::runtime_error(name_ + ": the drawing spans " + describe(got) + ", not " + describe(r));
    }
  }
  return out;
}

void set_rgb(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void add_stop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                                    (rgb & 0xFF) / 255.0, alpha);
}

// Scaling happens between save and restore, so it shapes only the path, which survives the
// restore. The new sub-path keeps a line from being drawn out of any current point.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace pelkin::make
