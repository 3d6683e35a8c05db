#pragma once
// Pictures, icons and pointers from the bytes of their files (BMP, ICO), decoded once per file
// and shared by every control that shows them.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/platform.h"

namespace pelkin::runtime {

// A 24-bit BMP as an opaque cairo surface. A malformed file is a RuntimeError.
std::shared_ptr<cairo_surface_t> load_picture(std::span<const std::uint8_t> bmp);

// An ICO as a mouse pointer: its 32 by 32 image, hot spot at the icon's centre (an icon stores none).
std::shared_ptr<const Cursor> load_pointer(std::span<const std::uint8_t> ico);

// An ICO's 32 by 32 image, for the window icon.
std::shared_ptr<const PixelImage> load_icon(std::span<const std::uint8_t> ico);

}  // namespace pelkin::runtime
