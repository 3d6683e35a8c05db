/*
 * Writes the SWF records that tags share: an RGB triple, the bit-packed RECT, MATRIX and
 * CXFORMWITHALPHA, and the byte-based SOUNDINFO. Each bit-packed record starts and ends on a byte
 * boundary. Within a group, every value gets one field width, the largest that sb_bits asks for,
 * checked against what the record's size field can store.
 */
#include <algorithm>
#include <initializer_list>

#include "formats/swf/error.h"
#include "formats/swf/records.h"

namespace pelkin::swf {
namespace {

// The shared width of a group is the widest its members need, starting from 0.
unsigned max_sb_bits(std::initializer_list<std::int32_t> values) {
  unsigned bits = 0;
  for (auto v : values) bits = std::max(bits, sb_bits(v));
  return bits;
}

// The limit is the largest number the size field can store: 31 for a 5-bit field, 15 for a 4-bit
// one.
void check_bits(unsigned bits, unsigned limit, const char* what) {
  if (bits > limit) {
    throw Error(std::string(what) + " needs " + std::to_string(bits) + "-bit fields, at most " +
                std::to_string(limit) + " fit");
  }
}

}  // namespace

void write_rgb(BitWriter& out, const Rgb& color) {
  out.u8(color.r);
  out.u8(color.g);
  out.u8(color.b);
}

void write_rect(BitWriter& out, const Rect& r) {
  out.align();
  const unsigned bits = max_sb_bits({r.x_min, r.x_max, r.y_min, r.y_max});
  check_bits(bits, 31, "RECT");
  out.ub(5, bits);
  out.sb(bits, r.x_min);
  out.sb(bits, r.x_max);
  out.sb(bits, r.y_min);
  out.sb(bits, r.y_max);
  out.align();
}

void write_matrix(BitWriter& out, const Matrix& m) {
  out.align();
  // Scale is left out only when both values are exactly 1.0; any other value, however close, is
  // written.
  const bool has_scale = m.a != 1.0 || m.d != 1.0;
  out.flag(has_scale);
  if (has_scale) {
    const std::int32_t a = fixed_16_16(m.a), d = fixed_16_16(m.d);
    const unsigned bits = max_sb_bits({a, d});
    check_bits(bits, 31, "MATRIX scale");
    out.ub(5, bits);
    out.sb(bits, a);
    out.sb(bits, d);
  }
  const bool has_rotate = m.b != 0.0 || m.c != 0.0;
  out.flag(has_rotate);
  if (has_rotate) {
    const std::int32_t b = fixed_16_16(m.b), c = fixed_16_16(m.c);
    const unsigned bits = max_sb_bits({b, c});
    check_bits(bits, 31, "MATRIX rotate");
    out.ub(5, bits);
    out.sb(bits, b);
    out.sb(bits, c);
  }
  // The translation is always present, even when both values are zero.
  const unsigned bits = max_sb_bits({m.tx, m.ty});
  check_bits(bits, 31, "MATRIX translate");
  out.ub(5, bits);
  out.sb(bits, m.tx);
  out.sb(bits, m.ty);
  out.align();
}

void write_color_transform(BitWriter& out, const ColorTransform& cx) {
  out.align();
  // Multiply and add terms share one width, so when both are present the wider group sets it; when
  // neither is, the width field is 0.
  unsigned bits = 0;
  if (cx.has_mult) bits = std::max(bits, max_sb_bits({cx.r_mult, cx.g_mult, cx.b_mult, cx.a_mult}));
  if (cx.has_add) bits = std::max(bits, max_sb_bits({cx.r_add, cx.g_add, cx.b_add, cx.a_add}));
  check_bits(bits, 15, "CXFORMWITHALPHA");
  // The add flag comes before the multiply flag, while the values below come multiply first.
  out.flag(cx.has_add);
  out.flag(cx.has_mult);
  out.ub(4, bits);
  if (cx.has_mult) {
    for (auto v : {cx.r_mult, cx.g_mult, cx.b_mult, cx.a_mult}) out.sb(bits, v);
  }
  if (cx.has_add) {
    for (auto v : {cx.r_add, cx.g_add, cx.b_add, cx.a_add}) out.sb(bits, v);
  }
  out.align();
}

void write_sound_info(BitWriter& out, const SoundInfo& info) {
  std::uint8_t flags = 0;
  if (info.sync_stop) flags |= 0x20;
  if (info.sync_no_multiple) flags |= 0x10;
  if (info.envelope) flags |= 0x08;
  if (info.loop_count) flags |= 0x04;
  if (info.out_point) flags |= 0x02;
  if (info.in_point) flags |= 0x01;
  out.u8(flags);
  // Fields follow in the reverse order of their flag bits: in point, out point, loop count,
  // envelope.
  if (info.in_point) out.u32(*info.in_point);
  if (info.out_point) out.u32(*info.out_point);
  if (info.loop_count) out.u16(*info.loop_count);
  if (info.envelope) {
    // The point count is a single byte; each point then takes eight bytes.
    if (info.envelope->size() > 255) throw Error("SOUNDINFO: more than 255 envelope points");
    out.u8(static_cast<std::uint8_t>(info.envelope->size()));
    for (const auto& p : *info.envelope) {
      out.u32(p.pos44);
      out.u16(p.left);
      out.u16(p.right);
    }
  }
}

}  // namespace pelkin::swf
