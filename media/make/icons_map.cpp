/*
 * Turns a character map into an icon image. The table is copied and padded to the bit depth, and
 * each row is checked against the width of the first row. Each character then becomes a table
 * index plus a mask bit, found by searching the table by colour for every pixel.
 */
#include "media/make/icons_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pelkin::make {
namespace {

// A colour listed more than once in the table maps to its first position.
std::uint8_t table_index(std::span<const std::uint32_t> table, std::uint32_t rgb) {
  const auto it = std::find(table.begin(), table.end(), rgb);
  if (it == table.end()) throw std::invalid_argument("icon map: colour missing from the table");
  return static_cast<std::uint8_t>(it - table.begin());
}

}  // namespace

formats::IconImage icon_from_map(std::span<const std::string_view> rows, std::span<const MapColour> keys,
                                 std::span<const std::uint32_t> table, int bits) {
  formats::IconImage im;
  im.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  im.height = static_cast<int>(rows.size());
  im.bits_per_pixel = bits;
  im.palette.assign(table.begin(), table.end());
  im.palette.resize(std::size_t{1} << bits, 0x000000);
  // Transparent pixels take the first black entry of the given `table`, not of the padded palette,
  // so the table passed in must hold black even when no key uses it, or every call throws.
  const std::uint8_t clear = table_index(table, 0x000000);
  for (int y = 0; y < im.height; ++y) {
    if (static_cast<int>(rows[y].size()) != im.width) {
      throw std::invalid_argument("icon map: row " + std::to_string(y) + " is " + std::to_string(rows[y].size()) +
                                  " wide, not " + std::to_string(im.width));
    }
    for (char c : rows[y]) {
      if (c == '.') {
        im.indices.push_back(clear);
        im.mask.push_back(1);
        continue;
      }
      const auto key = std::find_if(keys.begin(), keys.end(), [c](const MapColour& k) { return k.key == c; });
      if (key == keys.end()) throw std::invalid_argument(std::string("icon map: unknown pixel '") + c + "'");
      im.indices.push_back(table_index(table, key->rgb));
      im.mask.push_back(0);
    }
  }
  return im;
}

}  // namespace pelkin::make
