/*
 * Builds pictures from boolean pixel masks. Sketch runs a cairo path through its place matrix onto
 * an alpha surface without antialiasing and thresholds it into a Mask. Mask combines, moves,
 * mirrors, erodes and splits masks. Canvas paints masks onto RGBA pixels, shades parts by testing
 * offset neighbours, and turns the result into an IndexedImage through a cairo surface and
 * index_surface. drawn_box finds how far the drawing reaches.
 */
#include "media/make/draw_animals_kit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "media/make/indexed.h"

namespace pelkin::make::kit {

Mask::Mask(int width, int height)
    : width_(width), height_(height), on_(static_cast<std::size_t>(width) * height, 0) {}

// Reads outside the grid return false, so neighbour tests at the edges see off pixels beyond them.
bool Mask::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return on_[static_cast<std::size_t>(y) * width_ + x] != 0;
}

void Mask::set(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  on_[static_cast<std::size_t>(y) * width_ + x] = on ? 1 : 0;
}

bool Mask::empty() const {
  for (unsigned char v : on_) {
    if (v) return false;
  }
  return true;
}

namespace {
template <typename Op>
Mask combine(const Mask& a, const Mask& b, Op op) {
  // Both masks must be the same size; a mismatch throws rather than being clipped.
  if (a.width() != b.width() || a.height() != b.height()) {
    throw std::logic_error("masks of " + std::to_string(a.width()) + "x" + std::to_string(a.height()) +
                           " and " + std::to_string(b.width()) + "x" + std::to_string(b.height()) +
                           " combined");
  }
  Mask out(a.width(), a.height());
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) out.set(x, y, op(a.at(x, y), b.at(x, y)));
  }
  return out;
}
}  // namespace

Mask Mask::operator|(const Mask& other) const {
  return combine(*this, other, [](bool a, bool b) { return a || b; });
}
Mask Mask::operator&(const Mask& other) const {
  return combine(*this, other, [](bool a, bool b) { return a && b; });
}
Mask Mask::operator-(const Mask& other) const {
  return combine(*this, other, [](bool a, bool b) { return a && !b; });
}

Mask Mask::shifted(int dx, int dy) const {
  // Content moves by (dx, dy): with dx 2, a pixel at x 0 lands at x 2, pixels pushed past the edge
  // are lost and vacated ones are off.
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.set(x, y, at(x - dx, y - dy));
  }
  return out;
}

Mask Mask::mirrored() const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.set(x, y, at(width_ - 1 - x, y));
  }
  return out;
}

Mask Mask::inner() const {
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Keeps only pixels whose four side neighbours are all on, an erosion by one pixel; pixels
      // on the grid border are never kept.
      out.set(x, y, at(x, y) && at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1));
    }
  }
  return out;
}

std::vector<Mask> Mask::pieces() const {
  std::vector<Mask> out;
  // seen stops a pixel from being queued twice or joining two pieces.
  Mask seen(width_, height_);
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!at(x, y) || seen.at(x, y)) continue;
      Mask piece(width_, height_);
      todo.assign(1, {x, y});
      seen.set(x, y);
      // A depth-first fill over the four side neighbours, so diagonal contact alone joins nothing;
      // pieces come out in the row-major order of their first pixel.
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        piece.set(px, py);
        for (const auto& [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
          if (at(nx, ny) && !seen.at(nx, ny)) {
            seen.set(nx, ny);
            todo.emplace_back(nx, ny);
          }
        }
      }
      out.push_back(std::move(piece));
    }
  }
  return out;
}

Sketch::Sketch(int width, int height) : width_(width), height_(height) { cairo_matrix_init_identity(&place); }

Mask Sketch::fill(const PathFn& path) const { return render(path, false, 0); }

Mask Sketch::stroke(const PathFn& path, double line_width) const { return render(path, true, line_width); }

Mask Sketch::render(const PathFn& path, bool stroked, double line_width) const {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
  // Without antialiasing each pixel is either covered or not, and the nonzero winding rule fills
  // same-way overlapping sub-paths as one.
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
  // place is set before the path is built, so it transforms the path's coordinates but not the
  // line width.
  cairo_set_matrix(cr.get(), &place);
  path(cr.get());
  cairo_identity_matrix(cr.get());  // so the line width is in picture pixels
  if (stroked) {
    cairo_set_line_width(cr.get(), line_width);
    cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr.get());
  } else {
    cairo_fill(cr.get());
  }
  // Status is checked before the surface is read, so a failed draw throws instead of yielding a
  // mask.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("drawing a shape failed: ") +
                             cairo_status_to_string(cairo_status(cr.get())));
  }
  // Flush before reading the pixels directly; rows are stride bytes apart, which can be more than
  // width.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  Mask out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.set(x, y, data[static_cast<std::size_t>(y) * stride + x] >= 128);
  }
  return out;
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn_deg) {
  // save and restore keep the translate, rotate and scale away from later path steps and the
  // stroke, and new_sub_path stops a line from joining the previous point.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn_deg * M_PI / 180.0);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
  if (xy.size() < 6 || xy.size() % 2 != 0) throw std::logic_error("a polygon needs three or more points");
  // Wound the same way round as cairo_arc, so that overlapping pieces of one path add up.
  const double* p = xy.begin();
  const std::size_t n = xy.size() / 2;
  double area = 0;
  // Twice the signed area by the shoelace sum: (0,0), (10,0), (0,10) sums to 100, which is
  // positive, so the points keep their order.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    area += p[2 * i] * p[2 * j + 1] - p[2 * j] * p[2 * i + 1];
  }
  cairo_new_sub_path(cr);
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = area >= 0 ? k : n - 1 - k;
    cairo_line_to(cr, p[2 * i], p[2 * i + 1]);
  }
  cairo_close_path(cr);
}

Canvas::Canvas(int width, int height, Rgba ground)
    : width_(width),
      height_(height),
      ground_(ground),
      pixels_(static_cast<std::size_t>(width) * height, ground) {}

void Canvas::paint(const Mask& mask, Rgba colour) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (mask.at(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }
  }
}

void Canvas::part(const Mask& mask, const Tones& tones, const Shading& shading) {
  // With an outline, the base covers only the eroded mask, leaving its one-pixel rim for the
  // outline tone.
  const Mask inside = shading.outline ? mask.inner() : mask;
  Mask dark(width_, height_);
  Mask light(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!inside.at(x, y)) continue;
      // A pixel is dark when the point (dark_dx, dark_dy) away falls off the mask, that is, near
      // the edge on that side; dark takes precedence over light.
      if (!mask.at(x + shading.dark_dx, y + shading.dark_dy)) {
        dark.set(x, y);
      } else if (shading.lit && !mask.at(x - shading.light_dx, y - shading.light_dy)) {
        light.set(x, y);
      }
    }
  }
  // Later paints overwrite earlier ones, in the order outline, base, dark, light.
  if (shading.outline) paint(mask, tones.outline);
  paint(inside, tones.base);
  paint(dark, tones.dark);
  paint(light, tones.light);
}

void Canvas::shift(int dx, int dy) {
  // Vacated pixels take the ground colour; pixels moved past the edge are lost.
  std::vector<Rgba> moved(pixels_.size(), ground_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) {
        moved[static_cast<std::size_t>(y) * width_ + x] = pixels_[static_cast<std::size_t>(sy) * width_ + sx];
      }
    }
  }
  pixels_ = std::move(moved);
}

IndexedImage Canvas::indexed(bool opaque) const {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_), &cairo_surface_destroy);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      const Rgba c = at(x, y);
      // Alpha below 128 becomes fully transparent and the rest fully opaque, so cairo's
      // premultiplied format holds the colour unchanged.
      row[x] = c.a < 128 ? 0u : (0xFFu << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
  }
  // mark_dirty tells cairo that the pixels were written directly, before index_surface reads them.
  cairo_surface_mark_dirty(surface.get());
  return index_surface(surface.get(), opaque);
}

Box drawn_box(const IndexedImage& image, Rgba ground) {
  // The box starts inverted so that the first drawn pixel sets all four edges; x1 and y1 end as
  // inclusive coordinates.
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // A colour that differs from ground in any channel, alpha included, counts as drawn.
      if (image.at(x, y) == ground) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
    }
  }
  // An x1 still at -1 means that no pixel was drawn.
  if (box.x1 < 0) return Box{};
  return box;
}

}  // namespace pelkin::make::kit
