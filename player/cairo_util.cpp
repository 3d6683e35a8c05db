/*
 * Makes cairo image surfaces and turns a failure into a runtime::RuntimeError that names the size
 * and cairo's reason.
 */
#include "player/cairo_util.h"

#include <string>

#include "runtime/error.h"

namespace pelkin::player {

Surface make_image_surface(cairo_format_t format, int width, int height) {
  Surface surface(cairo_image_surface_create(format, width, height));
  // cairo hands back an error surface rather than null, so its status is checked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw runtime::RuntimeError("movie player: cannot make a surface of " + std::to_string(width) + " by " +
                                std::to_string(height) +
                                " pixels: " + cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return surface;
}

}  // namespace pelkin::player
