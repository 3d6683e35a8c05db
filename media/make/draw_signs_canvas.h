#pragma once
// A small drawing board for the sign pictures, which are drawn pixel by pixel: at these sizes
// every pixel is placed by hand or by a rule, in a few flat colours. The board is a cairo image
// surface, so the finished drawing goes through index_surface like every other picture.

#include <cairo.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "media/make/art.h"

namespace pelkin::make::signs {

// A small drawing in rows of letters, top row first; a letter's meaning is the caller's.
using Glyph = std::vector<std::string_view>;

class Canvas {
 public:
  Canvas(int width, int height);  // all transparent
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  void put(int x, int y, Rgba c);                      // one pixel; ignored off the board
  void fill_rect(int x, int y, int w, int h, Rgba c);  // clipped to the board
  void glyph(const Glyph& rows, int x, int y, Rgba c);  // stamps the '#' cells at (x, y)
  // Stamps a small drawing at (x, y): each cell whose letter `inks` names takes that colour;
  // other cells are left alone.
  void paint(const Glyph& rows, int x, int y, std::initializer_list<std::pair<char, Rgba>> inks);
  // A one pixel wide line between two pixels, both ends included (Bresenham's steps), drawn only
  // where `where(x, y)` allows it.
  template <class Allow>
  void line(int x0, int y0, int x1, int y1, Rgba c, Allow where);

  // The board as a colour-mapped picture (see index_surface).
  IndexedImage indexed(bool opaque = false);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
};

template <class Allow>
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c, Allow where) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
  const int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (where(x0, y0)) put(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Width of a glyph: its longest row.
int glyph_width(const Glyph& rows);

}  // namespace pelkin::make::signs
