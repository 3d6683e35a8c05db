/*
 * Implements the BitReader reads over the span. Byte reads align first and call need, which throws
 * with the field kind, the offset and the bytes left. Bit reads track a byte position and a bit
 * index within it, taking the most significant bit first.
 */
#include "formats/swf/bit_reader.h"

#include "formats/swf/error.h"

namespace pelkin::swf {

void BitReader::need(std::size_t count, const char* what) const {
  if (count > remaining()) {
    throw Error("data ends early: " + std::string(what) + " at " + hex(offset()) + " needs " +
                count_of(count, "byte") + ", " + std::to_string(remaining()) + " left");
  }
}

std::uint8_t BitReader::u8() {
  align();
  need(1, "UI8");
  return m_data[m_pos++];
}

std::uint16_t BitReader::u16() {
  align();
  need(2, "UI16");
  std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
  m_pos += 2;
  return v;
}

std::uint32_t BitReader::u32() {
  align();
  need(4, "UI32");
  std::uint32_t v = 0;
  // Walks from the highest byte down so the first stored byte ends up least significant.
  for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
  m_pos += 4;
  return v;
}

std::int16_t BitReader::i16() { return static_cast<std::int16_t>(u16()); }

std::span<const std::uint8_t> BitReader::bytes(std::size_t count) {
  align();
  need(count, "byte block");
  auto out = m_data.subspan(m_pos, count);
  m_pos += count;
  return out;
}

std::vector<std::uint8_t> BitReader::rest() {
  auto r = bytes(remaining());
  return {r.begin(), r.end()};
}

std::string BitReader::string() {
  align();
  std::string out;
  // Scans for the terminator itself instead of calling need, because the length is unknown until a
  // 0 turns up; the position moves only on success.
  for (std::size_t i = m_pos; i < m_data.size(); ++i) {
    if (m_data[i] == 0) {
      m_pos = i + 1;
      return out;
    }
    out.push_back(static_cast<char>(m_data[i]));
  }
  throw Error("data ends early: STRING at " + hex(offset()) + " has no terminating 0");
}

std::uint32_t BitReader::ub(unsigned bits) {
  if (bits > 32) throw Error("bit field of " + std::to_string(bits) + " bits at " + hex(offset()));
  // Unread bits are the whole bytes left times 8, minus the bits already taken from the current
  // byte; the next line forces zero once every byte is consumed.
  std::size_t available = (m_data.size() - m_pos) * 8 - m_bit;
  if (m_pos >= m_data.size()) available = 0;
  if (bits > available) {
    throw Error("data ends early: a " + std::to_string(bits) + "-bit field at " + hex(m_base + m_pos) +
                " needs more bits than the " + std::to_string(available) + " left");
  }
  std::uint64_t v = 0;
  for (unsigned i = 0; i < bits; ++i) {
    const unsigned bit = (m_data[m_pos] >> (7 - m_bit)) & 1u;
    v = (v << 1) | bit;
    if (++m_bit == 8) {
      m_bit = 0;
      ++m_pos;
    }
  }
  return static_cast<std::uint32_t>(v);
}

std::int32_t BitReader::sb(unsigned bits) {
  const std::uint32_t raw = ub(bits);
  if (bits == 0) return 0;
  // Sign-extends by subtracting 2^bits when the top bit is set: ub(3) of 101 gives 5, and 5 - 8 =
  // -3. A 32-bit field needs no extension, because the cast already reinterprets it.
  if (bits < 32 && (raw & (1u << (bits - 1))) != 0) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(raw) - (std::int64_t{1} << bits));
  }
  return static_cast<std::int32_t>(raw);
}

// A 16.16 fixed-point value: the raw 0x18000 reads as 98304 / 65536 = 1.5.
double BitReader::fb(unsigned bits) { return sb(bits) / 65536.0; }

}  // namespace pelkin::swf
