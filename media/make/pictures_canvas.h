#pragma once
// Drawing a 24-bit picture with cairo on pure black, and the small path helpers the picture
// drawings share.

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string>

#include "formats/bmp.h"

namespace pelkin::make {

// A rectangle of picture pixels, both ends included.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A black picture of the given size and a cairo context on it, in pixel units (pixel (x, y)
// covers x..x+1, y..y+1). Anti-aliased drawing is fine: finish() cleans the result.
class PictureCanvas {
 public:
  PictureCanvas(std::string name, int width, int height);
  ~PictureCanvas();
  PictureCanvas(const PictureCanvas&) = delete;
  PictureCanvas& operator=(const PictureCanvas&) = delete;

  cairo_t* cr() const { return cr_; }

  // The picture as a bitmap with the colour-cube table and 2834 pixels a metre. Everything
  // outside `drawn` becomes black, and so does the faint haze that anti-aliasing leaves on
  // black (pixels with no channel above a few steps), so the surround is exactly 00 00 00. Throws
  // std::runtime_error unless the non-black pixels inside each rectangle span it exactly.
  formats::Bitmap finish(std::span<const PixelRect> drawn);

 private:
  std::string name_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// 0xRRGGBB as cairo's source colour.
void set_rgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
// Adds a colour stop of 0xRRGGBB to a gradient.
void add_stop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha = 1.0);
// An ellipse path centred at (cx, cy) with radii rx, ry, turned by `angle` radians.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);

}  // namespace pelkin::make
