#pragma once
// Reading and writing the records that tags are built from: RECT, MATRIX, CXFORMWITHALPHA,
// RGB, SOUNDINFO and the DefineShape body. Each write_x is the mirror of read_x.

#include "formats/swf/bit_reader.h"
#include "formats/swf/bit_writer.h"
#include "formats/swf/types.h"

namespace pelkin::swf {

Rgb read_rgb(BitReader& in);
void write_rgb(BitWriter& out, const Rgb& color);

Rect read_rect(BitReader& in);
void write_rect(BitWriter& out, const Rect& rect);

Matrix read_matrix(BitReader& in);
void write_matrix(BitWriter& out, const Matrix& matrix);

ColorTransform read_color_transform(BitReader& in);  // with alpha
void write_color_transform(BitWriter& out, const ColorTransform& cx);

SoundInfo read_sound_info(BitReader& in);
void write_sound_info(BitWriter& out, const SoundInfo& info);

// The DefineShape body after its id: bounds, style arrays and shape records.
void read_shape_body(BitReader& in, DefineShape& shape);
void write_shape_body(BitWriter& out, const DefineShape& shape);

}  // namespace pelkin::swf
