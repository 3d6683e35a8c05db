#pragma once
// Icon images drawn pixel by pixel as rows of characters, one character a pixel.

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/ico.h"

namespace pelkin::make {

struct MapColour {
  char key;
  std::uint32_t rgb;  // 0xRRGGBB
};

// An image of `bits` bits a pixel whose colour table is `table` (padded with black to
// 1 << bits entries). In `rows`, '.' is a transparent pixel (mask 1) stored as black, so that it
// never inverts the screen; any other character is an opaque pixel of the table entry `keys`
// gives for it, looked up by colour. Throws std::invalid_argument for ragged rows, an unknown
// character, or a key colour missing from the table.
formats::IconImage icon_from_map(std::span<const std::string_view> rows, std::span<const MapColour> keys,
                                 std::span<const std::uint32_t> table, int bits);

}  // namespace pelkin::make
