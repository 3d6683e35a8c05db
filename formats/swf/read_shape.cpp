/*
 * Decodes a version 1 DefineShape body: the bounds, the fill and line style arrays, then shape
 * records until an end record. Style indexes are checked against the array sizes, and gradient
 * fills and records bringing new styles are rejected. The 4-bit index widths read after the styles
 * serve every later style change.
 */
#include "formats/swf/error.h"
#include "formats/swf/records.h"

namespace pelkin::swf {
namespace {

FillStyle read_fill_style(BitReader& in) {
  const std::size_t at = in.offset();
  const std::uint8_t type = in.u8();
  switch (type) {
    case 0x00:
      return SolidFill{read_rgb(in)};
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43: {
      BitmapFill fill;
      fill.bitmap_id = in.u16();
      fill.matrix = read_matrix(in);
      // Bit 0 clear means repeating and bit 1 clear means smoothed, so 0x41 is a clipped, smoothed
      // fill.
      fill.repeating = (type & 1) == 0;
      fill.smoothed = (type & 2) == 0;
      return fill;
    }
    case 0x10:
    case 0x12:
    case 0x13:
      throw Error("gradient fill style type " + hex(type) + " at " + hex(at) + " is not supported");
    default:
      throw Error("invalid fill style type " + hex(type) + " at " + hex(at));
  }
}

std::size_t read_count(BitReader& in) {
  // In DefineShape (version 1) a count of 0xff means 255: no extended count follows.
  return in.u8();
}

std::uint32_t read_style_index(BitReader& in, unsigned bits, std::size_t count, const char* what) {
  const std::size_t at = in.offset();
  const std::uint32_t index = in.ub(bits);
  // Indexes are 1-based, with 0 for none, so an index equal to the count is still valid.
  if (index > count) {
    throw Error(std::string(what) + " index " + std::to_string(index) + " near " + hex(at) +
                ", but the shape has " + std::to_string(count));
  }
  return index;
}

}  // namespace

void read_shape_body(BitReader& in, DefineShape& shape) {
  shape.bounds = read_rect(in);
  shape.fill_styles.resize(read_count(in));
  for (auto& fill : shape.fill_styles) fill = read_fill_style(in);
  shape.line_styles.resize(read_count(in));
  for (auto& line : shape.line_styles) {
    line.width = in.u16();
    line.color = read_rgb(in);
  }
  const unsigned fill_bits = in.ub(4);
  const unsigned line_bits = in.ub(4);
  const std::size_t fills = shape.fill_styles.size(), lines = shape.line_styles.size();
  for (;;) {
    const std::size_t at = in.offset();
    // A set first bit starts an edge record. The next bit picks straight or curved, then four bits
    // give the delta width minus 2, so a stored 3 means 5-bit deltas.
    if (in.flag()) {
      const bool straight = in.flag();
      const unsigned bits = in.ub(4) + 2;
      if (straight) {
        StraightEdge e;
        // A general straight edge stores both deltas; otherwise one bit picks a vertical line (dy
        // only) or a horizontal one (dx only).
        if (in.flag()) {
          e.dx = in.sb(bits);
          e.dy = in.sb(bits);
        } else if (in.flag()) {
          e.dy = in.sb(bits);
        } else {
          e.dx = in.sb(bits);
        }
        shape.records.emplace_back(e);
      } else {
        CurvedEdge e;
        e.control_dx = in.sb(bits);
        e.control_dy = in.sb(bits);
        e.anchor_dx = in.sb(bits);
        e.anchor_dy = in.sb(bits);
        shape.records.emplace_back(e);
      }
      continue;
    }
    // Otherwise five flag bits describe a style change: 0x01 move, 0x02 and 0x04 the two fill
    // styles, 0x08 the line style, 0x10 new styles. All zero ends the shape.
    const unsigned flags = in.ub(5);
    if (flags == 0) break;  // end of shape
    if (flags & 0x10) {
      throw Error("style change near " + hex(at) + " brings new styles, which DefineShape does not support");
    }
    StyleChange change;
    if (flags & 0x01) {
      const unsigned bits = in.ub(5);
      Point p;
      p.x = in.sb(bits);
      p.y = in.sb(bits);
      change.move_to = p;
    }
    if (flags & 0x02) change.fill_style0 = read_style_index(in, fill_bits, fills, "fill style");
    if (flags & 0x04) change.fill_style1 = read_style_index(in, fill_bits, fills, "fill style");
    if (flags & 0x08) change.line_style = read_style_index(in, line_bits, lines, "line style");
    shape.records.emplace_back(change);
  }
  in.align();
}

}  // namespace pelkin::swf
