/*
 * Turns OLE colours into 0xRRGGBB through one scheme shared by the whole process. The scheme is
 * built from the standard table on first use; set_color_scheme replaces it, and every later
 * resolve_color reads the replacement.
 */
#include "runtime/colors.h"

#include <sstream>

#include "runtime/error.h"

namespace pelkin::runtime {
namespace {
ColorScheme& current() {
  static ColorScheme scheme = ColorScheme::standard();
  return scheme;
}
}  // namespace

ColorScheme ColorScheme::standard() {
  // The standard Windows scheme; the layouts use 7 (menu text), 8 (window text) and 18 (button
  // text), all black.
  ColorScheme s;
  const std::uint32_t table[31] = {
      0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
      0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
      0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
      0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};
  for (int i = 0; i < 31; ++i) s.colors[i] = table[i];
  return s;
}

void set_color_scheme(const ColorScheme& scheme) { current() = scheme; }
const ColorScheme& color_scheme() { return current(); }

std::uint32_t resolve_color(OleColor color) {
  if (color & 0x80000000u) {
    // Clearing the top bit leaves the index: 0x8000000F gives 15, looked up in colors, and any
    // index from 31 up throws.
    const std::uint32_t index = color & 0x7FFFFFFFu;
    if (index >= current().colors.size()) {
      std::ostringstream os;
      os << "invalid system colour 0x" << std::hex << color;
      throw RuntimeError(os.str());
    }
    return current().colors[index];
  }
  // Without the top bit, a value with any of bits 24..30 set is refused, e.g. 0x01000000.
  if (color > 0xFFFFFFu) {
    std::ostringstream os;
    os << "invalid colour 0x" << std::hex << color;
    throw RuntimeError(os.str());
  }
  // Reverses the byte order: 0x00336699 has r=0x99, g=0x66, b=0x33 and resolves to 0x996633.
  const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return (r << 16) | (g << 8) | b;
}

}  // namespace pelkin::runtime
