/*
 * Turns lossless movie pictures and decoded JPEG pixels into cairo image surfaces. decode_lossless
 * checks the stated size and works out the bytes the colour table and the padded rows need for the
 * format. It then inflates exactly that many bytes with inflate_exactly and writes each pixel as a
 * 32-bit cairo value, row by row. Every pixel passes through premultiplied. Bad data becomes a
 * formats::FormatError whose text starts with describe's name for the picture.
 */
#include "player/bitmaps.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/error.h"

namespace pelkin::player {
namespace {

// The largest picture movie players take: 8191 pixels a side, 16,777,215 pixels in all.
constexpr int kMaxSide = 8191;
// Example: 8191 by 2049 is refused even though each side is allowed, since it makes 16,783,359
// pixels; 8191 by 2048 (16,775,168) passes.
constexpr std::int64_t kMaxPixels = 16'777'215;

std::string describe(const swf::DefineBitsLossless& bitmap) {
  return std::string(bitmap.has_alpha ? "DefineBitsLossless2" : "DefineBitsLossless") + " " +
         std::to_string(bitmap.id);
}

// Inflates exactly `size` bytes; what follows in the stream is not needed. The output grows as the
// stream yields bytes, so that data which ends early is refused before memory is taken for the
// whole picture that the header states.
std::vector<std::uint8_t> inflate_exactly(const swf::DefineBitsLossless& bitmap, std::size_t size) {
  // The buffer starts at 64 KiB and then doubles, capped at `size`: for 300,000 bytes it is
  // 65,536, then 131,072, then 262,144, then 300,000.
  constexpr std::size_t kFirstPiece = 64 * 1024;
  std::vector<std::uint8_t> out;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw formats::FormatError(describe(bitmap) + ": cannot start zlib");
  stream.next_in = const_cast<Bytef*>(bitmap.zlib_data.data());
  stream.avail_in = static_cast<uInt>(bitmap.zlib_data.size());
  std::size_t produced = 0;
  int rc = Z_OK;
  // Ends when enough bytes are out, or when inflate returns anything other than Z_OK: the stream
  // ended, no progress could be made, or the data is broken.
  while (produced < size && rc == Z_OK) {
    out.resize(std::min(size, std::max(kFirstPiece, 2 * produced)));
    stream.next_out = out.data() + produced;
    stream.avail_out = static_cast<uInt>(out.size() - produced);
    rc = inflate(&stream, Z_SYNC_FLUSH);
    // Counts all bytes written so far: the buffer's size less what inflate left unwritten in it.
    produced = out.size() - stream.avail_out;
  }
  // The message is read while the stream is still open, before inflateEnd.
  const std::string message = stream.msg ? stream.msg : "";
  inflateEnd(&stream);
  // Fewer bytes than needed means short or broken data; the partly grown buffer is dropped with
  // the exception.
  if (produced < size) {
    throw formats::FormatError(describe(bitmap) + ": the pixel data holds " + std::to_string(produced) +
                               " bytes, " + std::to_string(size) + " expected" +
                               (message.empty() ? "" : " (" + message + ")"));
  }
  // Here out.size() equals size, because each resize is capped at size and produced has reached
  // it.
  return out;
}

// Cairo's premultiplied pixel; colour above alpha would not be a valid premultiplied value.
std::uint32_t premultiplied(int a, int r, int g, int b) {
  // Example: alpha 128 with red 200 stores red 128.
  r = std::min(r, a);
  g = std::min(g, a);
  b = std::min(b, a);
  return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

}  // namespace

Surface decode_lossless(const swf::DefineBitsLossless& bitmap) {
  const int width = bitmap.width;
  const int height = bitmap.height;
  if (width == 0 || height == 0) throw formats::FormatError(describe(bitmap) + ": the picture is empty");
  // The product is taken in 64 bits, so the test cannot overflow.
  if (width > kMaxSide || height > kMaxSide || std::int64_t{width} * height > kMaxPixels) {
    throw formats::FormatError(describe(bitmap) + ": " + std::to_string(width) + " by " +
                               std::to_string(height) + " pixels is larger than a movie picture may be");
  }
  const bool alpha = bitmap.has_alpha;
  // Bytes per colour table entry: R, G, B, and A when the picture has alpha.
  const std::size_t entry = alpha ? 4 : 3;

  std::size_t table_bytes = 0;
  std::size_t row_bytes = 0;
  switch (bitmap.format) {
    case 3:
      // One index byte per pixel, rows rounded up to a multiple of four: width 5 gives 8 bytes.
      table_bytes = std::size_t{bitmap.color_table_size} * entry;
      row_bytes = (std::size_t(width) + 3) & ~std::size_t{3};
      break;
    case 4:
      if (alpha) throw formats::FormatError(describe(bitmap) + ": 15-bit pictures have no alpha form");
      // Two bytes per pixel, rounded up to four: width 5 gives 10, then 12.
      row_bytes = (std::size_t(width) * 2 + 3) & ~std::size_t{3};
      break;
    case 5:
      // Four bytes per pixel are already a multiple of four.
      row_bytes = std::size_t(width) * 4;
      break;
    default:
      throw formats::FormatError(describe(bitmap) + ": unknown picture format " +
                                 std::to_string(bitmap.format));
  }
  // Example: format 3, no alpha, 16 table entries, 5 by 2 pixels: 48 + 8 × 2 = 64 bytes.
  const std::vector<std::uint8_t> data = inflate_exactly(bitmap, table_bytes + row_bytes * height);

  // The colour table as cairo pixels; an index past its end is transparent (or black).
  std::vector<std::uint32_t> table(256, alpha ? 0u : 0xFF000000u);
  // Only format 3 reads a table; for the other formats it stays unused.
  for (std::size_t i = 0; i < bitmap.color_table_size && bitmap.format == 3; ++i) {
    const std::uint8_t* e = &data[i * entry];
    table[i] = alpha ? premultiplied(e[3], e[0], e[1], e[2]) : premultiplied(255, e[0], e[1], e[2]);
  }

  Surface surface = make_image_surface(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  // A cairo row may be wider than width × 4 bytes, so output rows are found by stride.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    // Input rows are found by the padded row_bytes, which skips the padding.
    const std::uint8_t* in = &data[table_bytes + row_bytes * y];
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(stride) * y);
    for (int x = 0; x < width; ++x) {
      if (bitmap.format == 3) {
        // An index byte is 0..255, so it always falls inside the 256-entry table.
        out[x] = table[in[x]];
      } else if (bitmap.format == 4) {
        const int v = in[2 * x] << 8 | in[2 * x + 1];  // 0RRRRRGG GGGBBBBB, most significant byte first
        // Widens five bits to eight by repeating the top bits: 31 gives 255, 16 gives 132.
        const auto widen = [](int five) { return five << 3 | five >> 2; };
        out[x] = premultiplied(255, widen(v >> 10 & 31), widen(v >> 5 & 31), widen(v & 31));
      } else {
        const std::uint8_t* p = &in[4 * x];  // A (or a pad byte), R, G, B
        // Without alpha the first byte is ignored and the pixel is opaque.
        out[x] = premultiplied(alpha ? p[0] : 255, p[1], p[2], p[3]);
      }
    }
  }
  // Tells cairo that its pixel data was written directly.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Surface surface_from_rgb(const formats::RgbImage& image) {
  Surface surface = make_image_surface(CAIRO_FORMAT_RGB24, image.width, image.height);
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < image.height; ++y) {
    // The JPEG pixels are packed three bytes each with no row padding, so row y starts at y ×
    // width × 3.
    const std::uint8_t* in = &image.pixels[std::size_t(y) * image.width * 3];
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(stride) * y);
    for (int x = 0; x < image.width; ++x)
      out[x] = premultiplied(255, in[3 * x], in[3 * x + 1], in[3 * x + 2]);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace pelkin::player
