#pragma once
// BMP files for the reader's tests and the fuzz seeds: pictures with a distinct colour in every
// pixel, a 32-bit top-down file, and malformed files.

#include <cstdint>
#include <utility>
#include <vector>

#include "formats/bmp.h"
#include "tests/formats/bad_files.h"

namespace pelkin::formats::cases {

// A picture whose every pixel differs from its neighbours in all three channels.
inline Bitmap pattern(int w, int h, std::vector<std::uint32_t> table = {}) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.colour_table = std::move(table);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = (x * 37 + y * 11) & 0xFF, g = (x * 5 + y * 73 + 1) & 0xFF, bl = (x * y + 200) & 0xFF;
      b.pixels.push_back(0xFF000000u | r << 16 | g << 8 | bl);
    }
  }
  return b;
}

// 2 x 2, 32 bits a pixel, negative height: rows stored top row first, no padding. The pixels are
// 112233, 445566, 8899AA and BBCCDD (the fourth byte of each is unused).
inline Bytes top_down_32_bit_file() {
  Bytes f(14 + 40 + 16, 0);
  f[0] = 'B';
  f[1] = 'M';
  set_u32(f, 2, static_cast<std::uint32_t>(f.size()));
  set_u32(f, 10, 54);
  set_u32(f, 14, 40);
  set_u32(f, 18, 2);
  set_u32(f, 22, static_cast<std::uint32_t>(-2));
  set_u16(f, 26, 1);
  set_u16(f, 28, 32);
  const std::uint32_t stored[] = {0x00112233, 0x00445566, 0x778899AA, 0x00BBCCDD};  // B, G, R, unused
  for (int i = 0; i < 4; ++i) set_u32(f, 54 + 4 * i, stored[i]);
  return f;
}

// Each with the part of the error it must give; the reader's errors all begin with "BMP ".
inline std::vector<BadFile> bad_bmp_files() {
  const Bytes good = write_bmp(pattern(5, 3, colour_cube_table()));  // pixel array at 918, 48 bytes
  return spoiled(good, {
      // Shorter than the file header.
      {"short", [](Bytes& f) { f.resize(10); }, "file header at 0: needs 14 bytes"},
      // Not a bitmap at all.
      {"signature", [](Bytes& f) { f[1] = 'A'; }, "file header at 0: signature is not \"BM\""},
      // Cut short: the header still declares the full length.
      {"truncated", [](Bytes& f) { f.resize(f.size() - 7); }, "file header at 2: declares 966 bytes"},
      // Old OS/2 header of 12 bytes.
      {"core header", [](Bytes& f) { set_u32(f, 14, 12); }, "header size 12 is below 40"},
      // A header longer than the whole file.
      {"huge header", [](Bytes& f) { set_u32(f, 14, 5000); }, "header size 5000 runs past the end"},
      {"planes", [](Bytes& f) { set_u16(f, 26, 3); }, "info header at 26: plane count is 3"},
      // Colour-mapped pictures are not read.
      {"8 bits", [](Bytes& f) { set_u16(f, 28, 8); }, "info header at 28: 8 bits a pixel is not supported"},
      {"16 bits", [](Bytes& f) { set_u16(f, 28, 16); }, "16 bits a pixel is not supported"},
      // Run-length or bit-field coding.
      {"compressed", [](Bytes& f) { set_u32(f, 30, 1); }, "info header at 30: compression 1 is not supported"},
      {"zero width", [](Bytes& f) { set_u32(f, 18, 0); }, "info header at 18: size 0 x 3"},
      {"negative width", [](Bytes& f) { set_u32(f, 18, static_cast<std::uint32_t>(-5)); }, "size -5 x 3"},
      {"zero height", [](Bytes& f) { set_u32(f, 22, 0); }, "size 5 x 0 is not a picture size"},
      // Absurd sizes that would overflow or exhaust memory.
      {"giant", [](Bytes& f) { set_u32(f, 18, 0x7FFFFFFF); }, "size 2147483647 x 3 is not a picture size"},
      {"most negative height", [](Bytes& f) { set_u32(f, 22, 0x80000000); }, "is not a picture size"},
      {"too many pixels", [](Bytes& f) { set_u32(f, 18, 30000); set_u32(f, 22, 30000); }, "not a picture size"},
      // Image size field that does not match width, height and depth.
      {"image size", [](Bytes& f) { set_u32(f, 34, 47); }, "info header at 34: image size 47 disagrees"},
      // More rows than the file holds.
      {"rows past end", [](Bytes& f) { set_u32(f, 22, 4); set_u32(f, 34, 0); }, "pixel array at 918: needs 64 bytes, file has 48"},
      // Pixel offset past the end of the file.
      {"offset past end", [](Bytes& f) { set_u32(f, 10, 5000); }, "pixel array at 5000: needs 48 bytes"},
      // Pixel offset pointing into the colour table.
      {"offset in table", [](Bytes& f) { set_u32(f, 10, 100); }, "file header at 10: pixel array offset 100"},
      // A colour table longer than the room before the pixels.
      {"long table", [](Bytes& f) { set_u32(f, 46, 1000); }, "colour table of 1000 entries"},
      {"huge table", [](Bytes& f) { set_u32(f, 46, 0xFFFFFFFF); }, "which end at"},
  });
}

}  // namespace pelkin::formats::cases
