#pragma once
// The tadpole photograph before encoding: where the tadpole lies in it, and the picture itself.
// The cut-outs are built from the same body shape the picture is painted with, so they hug it.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelkin::make {

inline constexpr int kPhotoWidth = 800;
inline constexpr int kPhotoHeight = 600;

struct PhotoPoint {
  double x = 0, y = 0;
};

// The tadpole's body in the photograph. Body coordinates: u runs along the spine from the snout
// (0) to the tail tip (length()), v across it (positive to the tadpole's right, which is
// downwards on the picture while the head points right).
namespace tadpole {

inline constexpr double kLength = 216;    // snout to tail tip, pixels
inline constexpr double kHeadEnd = 72;    // where the body has narrowed into the tail
double half_width(double u);              // half the body's width at u
double spine_offset(double u);            // sideways bend of the tail at u
PhotoPoint to_photo(double u, double v);  // body coordinates to photograph pixels
PhotoPoint head_centre();

}  // namespace tadpole

// The tadpole's outline in photograph pixels: a closed polygon (the first point is not repeated),
// running from the snout along one edge to the tail tip and back along the other. `tip` is the
// index of the tail tip, the one sharp corner. `inset` pulls the outline that many pixels
// inwards across the body; `width_scale` narrows it (1 = the whole body, fin included);
// `fin_trim` narrows only the tail by that fraction, leaving out the fin's faintest edge.
struct TadpoleOutline {
  std::vector<PhotoPoint> points;
  std::size_t tip = 0;
};
TadpoleOutline tadpole_outline(double inset = 0, double width_scale = 1, double fin_trim = 0);

// Adds the outline to cairo's path as a smooth closed curve: quadratic pieces between the
// midpoints of the polygon's sides, each corner serving as a control point; the tail tip stays a
// sharp corner. The cut-outs are made of the same pieces.
void outline_path(cairo_t* cr, const TadpoleOutline& outline);

// Paints the tadpole over whatever the surface holds (the water).
void paint_tadpole(cairo_t* cr);

// Fills `rgb` (kPhotoWidth * kPhotoHeight * 3 floats, 0..255) with the pond water.
void paint_water(std::vector<float>& rgb);

// The photograph as 8-bit RGB, rows top to bottom, kPhotoWidth * kPhotoHeight * 3 bytes.
std::vector<std::uint8_t> paint_photograph();

}  // namespace pelkin::make
