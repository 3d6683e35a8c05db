#pragma once
// Helpers of the SWF tests: bytes from hex text, and a minimal movie around a list of tag bytes.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/swf/types.h"

namespace pelkin::swf::test {

using Bytes = std::vector<std::uint8_t>;

// "D9 40 00" -> {0xd9, 0x40, 0x00}; spaces are ignored.
inline Bytes hex_bytes(std::string_view text) {
  Bytes out;
  int high = -1;
  for (char ch : text) {
    if (std::isspace(static_cast<unsigned char>(ch))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 13-byte header (stage 0 x 0 twips, 12 fps, `frames` frames) in front of `tags`; the file
// length is filled in. The first tag starts at 0xd.
inline Bytes movie_bytes(const Bytes& tags, std::uint16_t frames) {
  Bytes out = hex_bytes("46 57 53 05 00 00 00 00 00 00 0C") + Bytes{static_cast<std::uint8_t>(frames & 0xff),
                                                                        static_cast<std::uint8_t>(frames >> 8)};
  out = out + tags;
  const auto n = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  return out;
}

}  // namespace pelkin::swf::test
