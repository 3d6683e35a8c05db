#pragma once
// A small pixel-art kit for the animal drawings. A drawing is built part by part, back to front:
// each part is a shape filled without anti-aliasing (a Mask), painted in a few tones of one colour
// with a one-pixel outline, a shaded band on the side away from the light (the light comes from
// the upper left) and a lit band on the side towards it. The finished canvas becomes a
// colour-mapped picture through index_surface.

#include <cairo.h>

#include <functional>
#include <vector>

#include "media/make/art.h"

namespace pelkin::make::kit {

// The pixels one part covers. Reading outside the picture gives false.
class Mask {
 public:
  Mask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const;
  void set(int x, int y, bool on = true);
  bool empty() const;

  Mask operator|(const Mask& other) const;
  Mask operator&(const Mask& other) const;
  Mask operator-(const Mask& other) const;  // these pixels without the other's
  Mask shifted(int dx, int dy) const;
  Mask mirrored() const;  // left for right about the picture's middle
  Mask inner() const;     // without the pixels that have a 4-neighbour outside
  Mask rim() const { return *this - inner(); }
  // The 4-connected pieces, in the order of their first pixel (rows top to bottom).
  std::vector<Mask> pieces() const;

 private:
  int width_;
  int height_;
  std::vector<unsigned char> on_;
};

// Builds a path on a cairo context whose matrix the sketch has set up.
using PathFn = std::function<void(cairo_t*)>;

// Turns paths into masks. `place` maps the drawing's own coordinates to picture pixels (a pixel
// is covered when its centre lies inside the path).
class Sketch {
 public:
  Sketch(int width, int height);

  cairo_matrix_t place;

  Mask fill(const PathFn& path) const;
  // A stroke `line_width` picture pixels wide, with round ends.
  Mask stroke(const PathFn& path, double line_width) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Mask render(const PathFn& path, bool stroked, double line_width) const;
  int width_;
  int height_;
};

// Path pieces in the drawing's own coordinates. The closed pieces are all wound the same way round,
// so one path made of several overlapping pieces fills their union.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn_deg = 0);
void circle(cairo_t* cr, double cx, double cy, double r);
void polygon(cairo_t* cr, std::initializer_list<double> xy);  // x0, y0, x1, y1, ...

// The tones of one colour: outline, shaded, flat and lit.
struct Tones {
  Rgba outline;
  Rgba dark;
  Rgba base;
  Rgba light;
};

// How wide the shaded and lit bands are, as the offset at which a pixel tests for the part's edge.
struct Shading {
  int dark_dx = 2, dark_dy = 2;
  int light_dx = 2, light_dy = 2;
  bool outline = true;
  bool lit = true;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba ground = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  void set(int x, int y, Rgba colour) { pixels_[static_cast<std::size_t>(y) * width_ + x] = colour; }
  void paint(const Mask& mask, Rgba colour);
  void part(const Mask& mask, const Tones& tones, const Shading& shading = {});
  // Moves everything by whole pixels; what comes in is the ground.
  void shift(int dx, int dy);

  IndexedImage indexed(bool opaque = false) const;

 private:
  int width_;
  int height_;
  Rgba ground_;
  std::vector<Rgba> pixels_;
};

// The drawn part of a picture: the smallest box holding every pixel not of the ground colour
// (the transparent entry, or black for an opaque picture).
struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; x1 < x0 when nothing is drawn
  bool empty() const { return x1 < x0; }
};
Box drawn_box(const IndexedImage& image, Rgba ground = {0, 0, 0, 0});

}  // namespace pelkin::make::kit
