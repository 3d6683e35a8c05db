#pragma once
// The pieces the movies are made of, as SWF tags: colour-mapped pictures, the rectangles and
// cut-outs that show them, and MP3 event sounds.

#include <cstdint>

#include "formats/swf/types.h"
#include "media/make/art.h"

namespace pelkin::make {

// A colour-mapped picture (format 3). With alpha (DefineBitsLossless2) the RGBA table is stored
// premultiplied and must hold exactly one fully transparent entry, every other fully opaque;
// without alpha (DefineBitsLossless) the table is RGB. The table keeps the picture's size.
swf::DefineBitsLossless lossless_picture(std::uint16_t id, const IndexedImage& image, bool with_alpha);

// A rectangle of the picture's size at `twips_per_pixel`, top-left corner at (x, y), filled with
// the picture as a clipped bitmap fill anchored at that corner; no line styles.
swf::DefineShape picture_rectangle(std::uint16_t id, std::uint16_t bitmap_id, int width_px, int height_px,
                                   swf::Twips x, swf::Twips y, double twips_per_pixel = 20.0);

// The outline of a cut-out filled with the photograph as a repeating bitmap fill.
swf::DefineShape cutout_shape(std::uint16_t id, std::uint16_t photo_id, const CutOut& cutout);

// A 16.16 value as the writer will store it, so that the movie equals what is read back.
double to_fixed(double value);

// An MP3 event sound: SeekSamples 0, then the frames. `rate` and `channels` are the movie's;
// an Mp3 that has frames must agree with them.
swf::DefineSound mp3_sound(std::uint16_t id, const Mp3& mp3, int rate, int channels);

}  // namespace pelkin::make
