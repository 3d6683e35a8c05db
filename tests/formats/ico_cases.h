#pragma once
// ICO files for the reader's tests and the fuzz seeds: images made from a simple generator, a
// good icon of two images, and malformed files.

#include <cstdint>
#include <vector>

#include "formats/ico.h"
#include "tests/formats/bad_files.h"

namespace pelkin::formats::cases {

// An image with every index and mask bit taken from a simple generator.
inline IconImage generated(int w, int h, int bits, std::size_t colours, std::uint32_t seed) {
  IconImage im;
  im.width = w;
  im.height = h;
  im.bits_per_pixel = bits;
  for (std::size_t i = 0; i < colours; ++i) im.palette.push_back((seed * 2654435761u + i * 0x10204u) & 0xFFFFFF);
  std::uint32_t s = seed;
  for (int i = 0; i < w * h; ++i) {
    s = s * 1103515245u + 12345u;
    im.indices.push_back(static_cast<std::uint8_t>((s >> 16) % colours));
    im.mask.push_back(static_cast<std::uint8_t>((s >> 8) & 1));
  }
  return im;
}

// Two images: a 4-bit 5 x 2 one (120 bytes at 38) and an 8-bit 3 x 3 one with a 4-entry table
// (80 bytes at 158, its colour bitmap at 214).
inline Bytes good_icon() {
  IconImage b = generated(3, 3, 8, 4, 2);
  b.indices.assign(9, 3);
  return write_ico(Icon{{generated(5, 2, 4, 16, 1), b}});
}

// Each with the part of the error it must give; the reader's errors all begin with "ICO ".
inline std::vector<BadFile> bad_ico_files() {
  return spoiled(good_icon(), {
      // Shorter than the directory header.
      {"short", [](Bytes& f) { f.resize(4); }, "directory at 0: needs 6 bytes"},
      {"reserved", [](Bytes& f) { set_u16(f, 0, 1); }, "directory at 0: reserved field is 1, not 0"},
      // A cursor file, not an icon.
      {"cursor", [](Bytes& f) { set_u16(f, 2, 2); }, "directory at 2: type 2 is a cursor"},
      {"unknown type", [](Bytes& f) { set_u16(f, 2, 7); }, "type 7 is unknown"},
      {"no images", [](Bytes& f) { set_u16(f, 4, 0); }, "directory at 4: holds no image"},
      // More directory entries than the file has room for.
      {"too many entries", [](Bytes& f) { set_u16(f, 4, 50); }, "50 entries need 806 bytes, file has 238"},
      {"entry reserved", [](Bytes& f) { f[9] = 255; }, "entry 0 at 9: reserved byte is 255"},
      {"entry planes", [](Bytes& f) { set_u16(f, 10, 3); }, "entry 0 at 10: plane count is 3"},
      // Image data overlapping the directory.
      {"offset in directory", [](Bytes& f) { set_u32(f, 18, 20); }, "entry 0 at 18: image offset 20 points into"},
      // Directory entries pointing past the end of the file.
      {"offset past end", [](Bytes& f) { set_u32(f, 18, 200); }, "entry 0 at 14: image of 120 bytes at 200 runs"},
      {"huge length", [](Bytes& f) { set_u32(f, 14, 0xFFFFFFF0); }, "runs past the end of the file (238 bytes)"},
      {"second past end", [](Bytes& f) { set_u32(f, 34, 230); }, "entry 1 at 30: image of 80 bytes at 230"},
      // Modern icons may hold PNG images; these are not read.
      {"png", [](Bytes& f) { f[38] = 0x89; f[39] = 'P'; f[40] = 'N'; f[41] = 'G'; },
       "image 0 at 38: PNG-compressed images are not supported"},
      {"core header", [](Bytes& f) { set_u32(f, 38, 12); }, "ICO image 0 info header at 38: header size 12"},
      {"width", [](Bytes& f) { f[6] = 6; }, "image 0 at 42: width 5 disagrees with the directory's 6"},
      // The stored height must count the colour bitmap and the mask.
      {"height not doubled", [](Bytes& f) { set_u32(f, 46, 2); }, "image 0 at 46: height 2 is not twice"},
      {"image planes", [](Bytes& f) { set_u16(f, 50, 0); }, "image 0 at 50: plane count is 0"},
      {"24 bits", [](Bytes& f) { set_u16(f, 12, 24); set_u16(f, 52, 24); },
       "image 0 at 52: 24 bits a pixel is not supported"},
      {"2 bits", [](Bytes& f) { set_u16(f, 12, 0); set_u16(f, 52, 2); }, "2 bits a pixel is not supported"},
      {"depths disagree", [](Bytes& f) { set_u16(f, 12, 8); }, "4 bits a pixel disagrees with the directory's 8"},
      {"compressed", [](Bytes& f) { set_u32(f, 54, 2); }, "image 0 at 54: compression 2 is not supported"},
      {"image size", [](Bytes& f) { set_u32(f, 58, 17); }, "image 0 at 58: image size 17 disagrees"},
      {"table too long", [](Bytes& f) { set_u32(f, 70, 17); }, "17 colours is more than 4 bits a pixel can index"},
      {"colour counts disagree", [](Bytes& f) { f[8] = 8; }, "16 colours disagree with the directory's 8"},
      // An entry length too short for the image that its header describes.
      {"entry too short", [](Bytes& f) { set_u32(f, 14, 100); },
       "image 0 at 38: needs 120 bytes, its directory entry gives 100"},
      // A colour index that the table does not have.
      {"index past table", [](Bytes& f) { f[214] = 9; },
       "image 1 at 214: pixel (0, 2) has index 9, past the 4-entry colour table"},
  });
}

}  // namespace pelkin::formats::cases
