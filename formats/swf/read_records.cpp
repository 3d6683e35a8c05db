/*
 * Decodes the shared SWF records from a BitReader. RGB and SOUNDINFO are read as whole bytes;
 * RECT, MATRIX and CXFORMWITHALPHA are read as bit fields aligned to a byte at both ends, so the
 * caller's next field starts on a byte.
 */
#include "formats/swf/error.h"
#include "formats/swf/records.h"

namespace pelkin::swf {

Rgb read_rgb(BitReader& in) {
  Rgb c;
  c.r = in.u8();
  c.g = in.u8();
  c.b = in.u8();
  return c;
}

Rect read_rect(BitReader& in) {
  in.align();
  // A 5-bit size gives the width of each of the four signed coordinates.
  const unsigned bits = in.ub(5);
  Rect r;
  r.x_min = in.sb(bits);
  r.x_max = in.sb(bits);
  r.y_min = in.sb(bits);
  r.y_max = in.sb(bits);
  in.align();
  return r;
}

Matrix read_matrix(BitReader& in) {
  in.align();
  Matrix m;
  // The scale and rotate pairs are each optional, with their own bit size; absent pairs keep the
  // Matrix defaults of 1 and 0. The translation pair is always present.
  if (in.flag()) {
    const unsigned bits = in.ub(5);
    m.a = in.fb(bits);
    m.d = in.fb(bits);
  }
  if (in.flag()) {
    const unsigned bits = in.ub(5);
    m.b = in.fb(bits);
    m.c = in.fb(bits);
  }
  const unsigned bits = in.ub(5);
  m.tx = in.sb(bits);
  m.ty = in.sb(bits);
  in.align();
  return m;
}

ColorTransform read_color_transform(BitReader& in) {
  in.align();
  ColorTransform cx;
  cx.has_add = in.flag();
  cx.has_mult = in.flag();
  const unsigned bits = in.ub(4);
  auto term = [&] { return static_cast<std::int16_t>(in.sb(bits)); };
  // The add flag comes first in the bits, but the multipliers are stored before the add terms.
  if (cx.has_mult) {
    cx.r_mult = term();
    cx.g_mult = term();
    cx.b_mult = term();
    cx.a_mult = term();
  }
  if (cx.has_add) {
    cx.r_add = term();
    cx.g_add = term();
    cx.b_add = term();
    cx.a_add = term();
  }
  in.align();
  return cx;
}

SoundInfo read_sound_info(BitReader& in) {
  const std::size_t at = in.offset();
  const std::uint8_t flags = in.u8();
  if ((flags & 0xc0) != 0) throw Error("SOUNDINFO at " + hex(at) + ": reserved flag bits set in " + hex(flags));
  SoundInfo info;
  info.sync_stop = (flags & 0x20) != 0;
  info.sync_no_multiple = (flags & 0x10) != 0;
  if (flags & 0x01) info.in_point = in.u32();
  if (flags & 0x02) info.out_point = in.u32();
  if (flags & 0x04) info.loop_count = in.u16();
  if (flags & 0x08) {
    const std::uint8_t count = in.u8();
    std::vector<EnvelopePoint> points(count);
    for (auto& p : points) {
      p.pos44 = in.u32();
      p.left = in.u16();
      p.right = in.u16();
    }
    info.envelope = std::move(points);
  }
  return info;
}

}  // namespace pelkin::swf
