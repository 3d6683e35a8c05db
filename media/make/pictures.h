#pragma once
// The story scene's six pictures and the program's two icons. Each drawing function returns the
// finished image; write_pictures (writers.h) turns them into files.

#include "formats/bmp.h"
#include "formats/ico.h"

namespace pelkin::make {

formats::Bitmap draw_lotus_bud();         // 42 x 152
formats::Bitmap draw_lotus_leaf();        // 183 x 282
formats::Bitmap draw_froglet_leap();      // 332 x 126
formats::Bitmap draw_next_arrow_right();  // 124 x 97
formats::Bitmap draw_next_arrow_up();     // 115 x 99
formats::Bitmap draw_next_arrow_left();   // 148 x 90

formats::Icon draw_app_icon();      // one 32 x 32 image, 8 bits a pixel
formats::Icon draw_hand_pointer();  // 32 x 32 and 16 x 16, 4 bits a pixel

}  // namespace pelkin::make
