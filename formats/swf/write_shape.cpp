/*
 * Writes a DefineShape body after its id: the bounds, the fill and line style arrays, then the
 * bit-packed shape records closed by six zero bits. The widths of fill and line indices are set
 * once from the style counts, since no style change here adds styles. Each edge record chooses its
 * own delta width through edge_bits. A style change record that would read back as the end marker
 * is refused.
 */
#include <algorithm>

#include "formats/swf/error.h"
#include "formats/swf/records.h"

namespace pelkin::swf {
namespace {

void write_fill_style(BitWriter& out, const FillStyle& style) {
  if (const auto* solid = std::get_if<SolidFill>(&style)) {
    out.u8(0x00);
    write_rgb(out, solid->color);
    return;
  }
  const auto& bitmap = std::get<BitmapFill>(style);
  // The low bit is set for a fill that does not repeat and bit 1 for one that is not smoothed, so
  // a repeating, smoothed bitmap gives 0x40.
  out.u8(static_cast<std::uint8_t>(0x40 | (bitmap.repeating ? 0 : 1) | (bitmap.smoothed ? 0 : 2)));
  out.u16(bitmap.bitmap_id);
  write_matrix(out, bitmap.matrix);
}

std::uint8_t write_count(std::size_t count, const char* what) {
  if (count > 255) throw Error("DefineShape holds " + std::to_string(count) + " " + what + ", at most 255");
  return static_cast<std::uint8_t>(count);
}

// Edge deltas share one size field of 4 bits holding size - 2: from 2 to 17 bits.
unsigned edge_bits(std::initializer_list<std::int32_t> deltas) {
  // Starting at 2 keeps the stored size minus 2 from going negative; a widest delta of 9 bits
  // stores 7.
  unsigned bits = 2;
  for (auto v : deltas) bits = std::max(bits, sb_bits(v));
  if (bits > 17) throw Error("edge delta needs " + std::to_string(bits) + " bits, at most 17 fit");
  return bits;
}

void write_index(BitWriter& out, unsigned bits, std::uint32_t index, std::size_t count, const char* what) {
  // Indices from 0 up to the style count itself pass, so the width must hold count.
  if (index > count) {
    throw Error(std::string(what) + " index " + std::to_string(index) + ", but the shape has " +
                std::to_string(count));
  }
  out.ub(bits, index);
}

}  // namespace

void write_shape_body(BitWriter& out, const DefineShape& shape) {
  write_rect(out, shape.bounds);
  out.u8(write_count(shape.fill_styles.size(), "fill styles"));
  for (const auto& fill : shape.fill_styles) write_fill_style(out, fill);
  out.u8(write_count(shape.line_styles.size(), "line styles"));
  for (const auto& line : shape.line_styles) {
    out.u16(line.width);
    write_rgb(out, line.color);
  }
  const std::size_t fills = shape.fill_styles.size(), lines = shape.line_styles.size();
  // These widths come from the counts alone and apply to every style change record below.
  const unsigned fill_bits = ub_bits(static_cast<std::uint32_t>(fills));
  const unsigned line_bits = ub_bits(static_cast<std::uint32_t>(lines));
  out.ub(4, fill_bits);
  out.ub(4, line_bits);
  for (const auto& record : shape.records) {
    if (const auto* change = std::get_if<StyleChange>(&record)) {
      // With all four absent the record would be six zero bits, the same as the end marker.
      if (!change->move_to && !change->fill_style0 && !change->fill_style1 && !change->line_style) {
        throw Error("empty style change record (it would read as the end of the shape)");
      }
      // A leading 0 bit marks a record that is not an edge.
      out.flag(false);
      out.flag(false);  // no new styles
      out.flag(change->line_style.has_value());
      out.flag(change->fill_style1.has_value());
      out.flag(change->fill_style0.has_value());
      out.flag(change->move_to.has_value());
      if (change->move_to) {
        // The move-to point has its own 5-bit width, shared by x and y.
        const unsigned bits = std::max(sb_bits(change->move_to->x), sb_bits(change->move_to->y));
        if (bits > 31) throw Error("move-to point does not fit 31 bits");
        out.ub(5, bits);
        out.sb(bits, change->move_to->x);
        out.sb(bits, change->move_to->y);
      }
      if (change->fill_style0) write_index(out, fill_bits, *change->fill_style0, fills, "fill style");
      if (change->fill_style1) write_index(out, fill_bits, *change->fill_style1, fills, "fill style");
      if (change->line_style) write_index(out, line_bits, *change->line_style, lines, "line style");
    } else if (const auto* line = std::get_if<StraightEdge>(&record)) {
      const unsigned bits = edge_bits({line->dx, line->dy});
      // 1 then 1 marks a straight edge; 1 then 0 below marks a curve.
      out.flag(true);
      out.flag(true);
      out.ub(4, bits - 2);
      // An edge along an axis writes one delta after a vertical flag; a zero-length edge takes the
      // vertical path with dy 0.
      const bool general = line->dx != 0 && line->dy != 0;
      out.flag(general);
      if (general) {
        out.sb(bits, line->dx);
        out.sb(bits, line->dy);
      } else {
        const bool vertical = line->dx == 0;
        out.flag(vertical);
        out.sb(bits, vertical ? line->dy : line->dx);
      }
    } else {
      const auto& curve = std::get<CurvedEdge>(record);
      const unsigned bits = edge_bits({curve.control_dx, curve.control_dy, curve.anchor_dx, curve.anchor_dy});
      out.flag(true);
      out.flag(false);
      out.ub(4, bits - 2);
      out.sb(bits, curve.control_dx);
      out.sb(bits, curve.control_dy);
      out.sb(bits, curve.anchor_dx);
      out.sb(bits, curve.anchor_dy);
    }
  }
  out.ub(6, 0);  // end of shape
  // Padding to a byte ends the body.
  out.align();
}

}  // namespace pelkin::swf
