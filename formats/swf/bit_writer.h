#pragma once
// Writes SWF numbers: little-endian byte-aligned integers and most-significant-bit-first bit
// fields, the last partly filled byte padded with zero bits before any byte-aligned value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pelkin::swf {

// Bits a field needs: UB for an unsigned value, SB for a signed one (0 needs 0 bits, as a
// normal encoder counts them; a group sharing one size takes the largest).
unsigned ub_bits(std::uint32_t value);
unsigned sb_bits(std::int32_t value);
// A 16.16 value as the signed integer stored in an FB field (exact for values read from a file).
std::int32_t fixed_16_16(double value);

class BitWriter {
 public:
  void u8(std::uint8_t v);
  void u16(std::uint16_t v);
  void u32(std::uint32_t v);
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void bytes(std::span<const std::uint8_t> data);
  void string(std::string_view s);  // with its 0 terminator

  // Bit fields of 0..32 bits; the value must fit (checked by the callers that size the fields).
  void ub(unsigned bits, std::uint32_t value);
  void sb(unsigned bits, std::int32_t value) { ub(bits, static_cast<std::uint32_t>(value)); }
  void flag(bool set) { ub(1, set ? 1 : 0); }
  void align() { m_bit = 0; }

  std::size_t size() const { return m_out.size(); }
  const std::vector<std::uint8_t>& data() const { return m_out; }
  std::vector<std::uint8_t> take() { return std::move(m_out); }

 private:
  std::vector<std::uint8_t> m_out;
  unsigned m_bit = 0;  // bits used in m_out.back(); 0 = the next bit starts a new byte
};

}  // namespace pelkin::swf
