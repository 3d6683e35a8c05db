#pragma once
// Movie pictures as cairo surfaces: lossless pictures (colour-mapped, 15-bit or 32-bit, zlib
// compressed, rows padded to four bytes) and JPEG pictures.

#include "formats/jpeg.h"
#include "formats/swf/types.h"
#include "player/cairo_util.h"

namespace pelkin::player {

// ARGB32 (premultiplied, as the file stores alpha pictures) for DefineBitsLossless2, RGB24 for
// DefineBitsLossless. Throws formats::FormatError naming the picture for bad data.
Surface decode_lossless(const swf::DefineBitsLossless& bitmap);

// An RGB24 surface of a decoded JPEG picture.
Surface surface_from_rgb(const formats::RgbImage& image);

}  // namespace pelkin::player
