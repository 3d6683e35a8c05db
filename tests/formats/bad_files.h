#pragma once
// Malformed files shared by the readers' tests and the fuzz seeds: a good file spoiled in one way,
// with a part of the error the reader must give for it. Also little-endian access to test bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelkin::formats::cases {

using Bytes = std::vector<std::uint8_t>;

struct BadFile {
  std::string name;
  Bytes bytes;
  std::string message;  // a part of the error's text
};

// One way to spoil a good file.
struct Spoil {
  const char* name;
  std::function<void(Bytes&)> spoil;
  std::string message;
};

inline std::vector<BadFile> spoiled(const Bytes& good, const std::vector<Spoil>& spoils) {
  std::vector<BadFile> out;
  for (const Spoil& s : spoils) {
    Bytes bytes = good;
    s.spoil(bytes);
    out.push_back({s.name, std::move(bytes), s.message});
  }
  return out;
}

inline std::uint32_t u32_at(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
inline std::uint16_t u16_at(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
inline void set_u32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void set_u16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace pelkin::formats::cases
