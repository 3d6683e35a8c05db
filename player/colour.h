#pragma once
// Colour transforms as the player applies them: each channel times a factor plus an offset,
// clamped to 0..255, on un-premultiplied colour.

#include <array>
#include <cstdint>

#include "formats/swf/types.h"
#include "player/cairo_util.h"

namespace pelkin::player {

struct ColourTransform {
  // Red, green, blue, alpha. mult 1.0 keeps a channel.
  std::array<double, 4> mult{1.0, 1.0, 1.0, 1.0};
  std::array<double, 4> add{0.0, 0.0, 0.0, 0.0};

  static ColourTransform from_swf(const swf::ColorTransform& t);
  bool identity() const { return *this == ColourTransform{}; }
  // The transform of `inner` followed by this one.
  ColourTransform after(const ColourTransform& inner) const;
  // One channel value 0..255 through the channel's terms.
  std::uint8_t apply(int channel, int value) const;

  bool operator==(const ColourTransform&) const = default;
  auto operator<=>(const ColourTransform&) const = default;
};

// A copy of `source` (ARGB32 or RGB24) with every pixel's un-premultiplied colour transformed;
// the result is ARGB32.
Surface transform_surface(const Surface& source, const ColourTransform& transform);

}  // namespace pelkin::player
