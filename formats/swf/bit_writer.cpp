/*
 * Packs SWF values into a byte vector: integers byte-aligned and low byte first, bit fields from
 * each byte's top bit down, with m_bit counting the bits used in the last byte.
 */
#include "formats/swf/bit_writer.h"

#include <bit>
#include <cmath>

#include "formats/swf/error.h"

namespace pelkin::swf {

unsigned ub_bits(std::uint32_t value) { return static_cast<unsigned>(std::bit_width(value)); }

unsigned sb_bits(std::int32_t value) {
  if (value == 0) return 0;
  // The result is the magnitude's width plus a sign bit; ~value handles negatives, so 5 needs 4
  // bits and -4 needs 3.
  const std::uint32_t magnitude = static_cast<std::uint32_t>(value < 0 ? ~value : value);
  return static_cast<unsigned>(std::bit_width(magnitude)) + 1;
}

std::int32_t fixed_16_16(double value) {
  const double scaled = std::round(value * 65536.0);
  // The negated test also rejects NaN.
  if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0)) {
    throw Error("16.16 value " + std::to_string(value) + " is out of range");
  }
  return static_cast<std::int32_t>(scaled);
}

void BitWriter::u8(std::uint8_t v) {
  align();
  m_out.push_back(v);
}

void BitWriter::u16(std::uint16_t v) {
  align();
  m_out.push_back(static_cast<std::uint8_t>(v & 0xff));
  m_out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void BitWriter::u32(std::uint32_t v) {
  align();
  for (int i = 0; i < 4; ++i) m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BitWriter::bytes(std::span<const std::uint8_t> data) {
  align();
  m_out.insert(m_out.end(), data.begin(), data.end());
}

void BitWriter::string(std::string_view s) {
  align();
  for (char c : s) m_out.push_back(static_cast<std::uint8_t>(c));
  m_out.push_back(0);
}

void BitWriter::ub(unsigned bits, std::uint32_t value) {
  for (unsigned i = bits; i-- > 0;) {
    // Each new byte starts at zero, which is why align only resets m_bit: the unused low bits stay
    // as zero padding. For example, ub(3, 5) on an empty writer yields one byte 0xA0 with m_bit 3.
    if (m_bit == 0) m_out.push_back(0);
    if ((value >> i) & 1u) m_out.back() = static_cast<std::uint8_t>(m_out.back() | (0x80u >> m_bit));
    m_bit = (m_bit + 1) & 7;
  }
}

}  // namespace pelkin::swf
