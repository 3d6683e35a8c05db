#pragma once
// Drawing a frame's display list with cairo, and testing points against button hit areas.
// Coordinates: the caller's cairo context maps stage twips to its target.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "player/button_state.h"
#include "player/movie.h"

namespace pelkin::player {

// How one drawing of a frame is made.
struct DrawQuality {
  bool antialias = true;  // smooth shape edges
  bool smooth = true;     // pictures sampled bilinearly, else from the nearest picture pixel
  bool operator==(const DrawQuality&) const = default;
};

// The look each button at a depth of the display list shows.
using LookOf = std::function<ButtonLook(std::uint16_t depth)>;

void draw_display(cairo_t* cr, const Movie& movie, const std::vector<Placement>& display,
                  const LookOf& look_of, DrawQuality quality);

// Whether the stage point (in twips) lies in the hit area of the button placed by `placement`.
bool button_hit(const Movie& movie, const Placement& placement, double stage_x, double stage_y);

// Adds the contours to the context's path, curves as cubics.
void append_contours(cairo_t* cr, const std::vector<Contour>& contours, bool close);

}  // namespace pelkin::player
