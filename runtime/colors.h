#pragma once
// OLE colours: 0x00BBGGRR for a plain colour, 0x80000000 plus an index for a system colour,
// resolved when drawn from the current colour scheme.

#include <array>
#include <cstdint>

namespace pelkin::runtime {

using OleColor = std::uint32_t;

struct ColorScheme {
  // 0xRRGGBB per system colour index (0..30).
  std::array<std::uint32_t, 31> colors{};
  static ColorScheme standard();
};

// The scheme used for drawing; tests may switch it.
void set_color_scheme(const ColorScheme& scheme);
const ColorScheme& color_scheme();

// 0xRRGGBB of an OLE colour under the current scheme. Throws RuntimeError for an index out of range.
std::uint32_t resolve_color(OleColor color);

}  // namespace pelkin::runtime
