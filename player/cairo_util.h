#pragma once
// Small owners of cairo objects, so that every reference taken is given back on every path.

#include <cairo.h>

#include <utility>

#include "formats/swf/types.h"

namespace pelkin::player {

// A shared reference to a cairo image surface (copying takes another reference).
class Surface {
 public:
  Surface() = default;
  // Takes over the caller's reference.
  explicit Surface(cairo_surface_t* adopted) : surface_(adopted) {}
  Surface(const Surface& other)
      : surface_(other.surface_ ? cairo_surface_reference(other.surface_) : nullptr) {}
  Surface(Surface&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
  Surface& operator=(Surface other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
  }
  ~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
  }

  cairo_surface_t* get() const { return surface_; }
  explicit operator bool() const { return surface_ != nullptr; }
  int width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
  int height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

// A new image surface; throws std::bad_alloc-like RuntimeError when cairo cannot make it.
Surface make_image_surface(cairo_format_t format, int width, int height);

// Saves the context's state for the lifetime of the object.
class SavedState {
 public:
  explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~SavedState() { cairo_restore(cr_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* cr_;
};

// An owned cairo context.
class Context {
 public:
  explicit Context(cairo_surface_t* target) : cr_(cairo_create(target)) {}
  ~Context() { cairo_destroy(cr_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  cairo_t* get() const { return cr_; }

 private:
  cairo_t* cr_;
};

// An owned pattern.
class Pattern {
 public:
  explicit Pattern(cairo_pattern_t* adopted) : pattern_(adopted) {}
  ~Pattern() { cairo_pattern_destroy(pattern_); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  cairo_pattern_t* get() const { return pattern_; }

 private:
  cairo_pattern_t* pattern_;
};

// The SWF matrix as a cairo matrix: x' = a x + c y + tx, y' = b x + d y + ty.
inline cairo_matrix_t to_cairo(const swf::Matrix& m) {
  cairo_matrix_t out;
  cairo_matrix_init(&out, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return out;
}

}  // namespace pelkin::player
