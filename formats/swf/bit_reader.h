#pragma once
// Reads SWF numbers from a bounded stretch of bytes: little-endian byte-aligned integers and
// most-significant-bit-first bit fields. Reading past the end throws swf::Error; nothing is ever
// read outside the span.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelkin::swf {

class BitReader {
 public:
  // `base` is the offset of data[0] in the file, used only in messages.
  explicit BitReader(std::span<const std::uint8_t> data, std::size_t base = 0)
      : m_data(data), m_base(base) {}

  // Byte-aligned reads; each first drops the rest of a partly read byte.
  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::int16_t i16();
  std::span<const std::uint8_t> bytes(std::size_t count);
  std::vector<std::uint8_t> rest();  // everything left, as a copy
  std::string string();              // bytes up to a 0 terminator (consumed, not returned)

  // Bit fields of 0..32 bits. sb and fb sign-extend; fb returns the 16.16 value.
  std::uint32_t ub(unsigned bits);
  std::int32_t sb(unsigned bits);
  double fb(unsigned bits);
  bool flag() { return ub(1) != 0; }
  // Drops the unread bits of a partly read byte.
  void align() {
    if (m_bit != 0) {
      m_bit = 0;
      ++m_pos;
    }
  }

  // Offset of the next byte in the file (after a partly read byte, the one following it).
  std::size_t offset() const { return m_base + next_byte(); }
  std::size_t remaining() const { return m_data.size() - next_byte(); }

 private:
  std::size_t next_byte() const { return m_pos + (m_bit != 0 ? 1 : 0); }
  void need(std::size_t count, const char* what) const;

  std::span<const std::uint8_t> m_data;
  std::size_t m_base = 0;
  std::size_t m_pos = 0;  // byte holding the next bit
  unsigned m_bit = 0;     // bits of m_data[m_pos] already read
};

}  // namespace pelkin::swf
