/*
 * Reads and writes uncompressed BMP files, and the 40-byte info header that icon images share with
 * them. read_bmp checks the 14-byte file header and hands the info header to read_info_header. It
 * then checks depth, compression, size, image size and where the colour table and pixel array lie,
 * throwing through fail with the offset of the field at fault, before copying rows into a
 * top-row-first Bitmap. write_bmp goes the other way, always at 24 bits: file header, a
 * BitmapInfoHeader passed to write_info_header, the colour table, then bottom-up rows padded to
 * row_stride. row_stride is the row-length rule for both directions and for the icon code.
 */
#include "formats/bmp.h"

#include <stdexcept>
#include <string>

#include "formats/error.h"
#include "formats/little_endian.h"

namespace pelkin::formats {
namespace {

// Two signature bytes, the 32-bit file size at 2, four reserved bytes and the 32-bit pixel array
// offset at 10, as read_bmp reads and write_bmp writes them.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::int64_t kMaxSide = 32767;             // pixels, either way
constexpr std::int64_t kMaxPixels = 64 * 1024 * 1024;  // a picture larger than this is not one of ours

using le::get_u16;
using le::get_u32;
using le::put_u16;
using le::put_u32;

// Every message starts with "BMP", the structure and the offset of the field at fault, so a caller
// can point at the bad bytes.
[[noreturn]] void fail(const std::string& where, std::size_t offset, const std::string& what) {
  throw FormatError("BMP " + where + " at " + std::to_string(offset) + ": " + what);
}

}  // namespace

// Entry index is r + 6g + 36b, each channel step worth 0x33; for example r=1, g=0, b=0 is entry 1,
// 0x330000, and r=g=b=5 is entry 215, 0xFFFFFF.
std::vector<std::uint32_t> colour_cube_table() {
  std::vector<std::uint32_t> table;
  table.reserve(216);
  for (std::uint32_t b = 0; b < 6; ++b) {
    for (std::uint32_t g = 0; g < 6; ++g) {
      for (std::uint32_t r = 0; r < 6; ++r) table.push_back((r * 0x33) << 16 | (g * 0x33) << 8 | b * 0x33);
    }
  }
  return table;
}

// Rounds the row's bit count up to a multiple of 32 and gives it in bytes: width 3 at 24 bits is
// 72 bits, (72 + 31) / 32 = 3 words, 12 bytes, so 3 bytes of padding.
std::size_t row_stride(std::int64_t width, int bits) {
  return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

BitmapInfoHeader read_info_header(std::span<const std::uint8_t> bytes, std::size_t offset, const char* what) {
  const std::string where = std::string(what) + " info header at " + std::to_string(offset) + ": ";
  // The offset is compared first so that the subtraction cannot wrap when the offset lies past the
  // end.
  if (offset > bytes.size() || bytes.size() - offset < kInfoHeaderSize) {
    throw FormatError(where + "needs " + std::to_string(kInfoHeaderSize) + " bytes, " +
                      std::to_string(offset > bytes.size() ? 0 : bytes.size() - offset) + " left");
  }
  BitmapInfoHeader h;
  const std::size_t o = offset;
  h.size = get_u32(bytes, o);
  // The unsigned field is reinterpreted as two's complement, so a negative height (top-down rows)
  // survives.
  h.width = static_cast<std::int32_t>(get_u32(bytes, o + 4));
  h.height = static_cast<std::int32_t>(get_u32(bytes, o + 8));
  h.planes = get_u16(bytes, o + 12);
  h.bit_count = get_u16(bytes, o + 14);
  h.compression = get_u32(bytes, o + 16);
  h.size_image = get_u32(bytes, o + 20);
  h.pixels_per_metre_x = static_cast<std::int32_t>(get_u32(bytes, o + 24));
  h.pixels_per_metre_y = static_cast<std::int32_t>(get_u32(bytes, o + 28));
  h.colours_used = get_u32(bytes, o + 32);
  h.colours_important = get_u32(bytes, o + 36);
  // Any size of 40 or more is accepted; read_bmp places the colour table after h.size bytes, so
  // fields of a longer header are skipped, not read.
  if (h.size < kInfoHeaderSize) {
    throw FormatError(where + "header size " + std::to_string(h.size) + " is below 40 (old OS/2 headers "
                      "are not supported)");
  }
  // The size field must fit in what is left after the offset; callers rely on offset + h.size
  // staying inside the span.
  if (h.size > bytes.size() - offset) {
    throw FormatError(where + "header size " + std::to_string(h.size) + " runs past the end (" +
                      std::to_string(bytes.size() - offset) + " bytes left)");
  }
  return h;
}

void write_info_header(std::vector<std::uint8_t>& out, const BitmapInfoHeader& h) {
  // The size field is always 40 whatever h.size holds, because only the 40 bytes below are
  // written.
  put_u32(out, kInfoHeaderSize);
  put_u32(out, static_cast<std::uint32_t>(h.width));
  put_u32(out, static_cast<std::uint32_t>(h.height));
  put_u16(out, h.planes);
  put_u16(out, h.bit_count);
  put_u32(out, h.compression);
  put_u32(out, h.size_image);
  put_u32(out, static_cast<std::uint32_t>(h.pixels_per_metre_x));
  put_u32(out, static_cast<std::uint32_t>(h.pixels_per_metre_y));
  put_u32(out, h.colours_used);
  put_u32(out, h.colours_important);
}

Bitmap read_bmp(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize) {
    fail("file header", 0, "needs 14 bytes, file has " + std::to_string(file.size()));
  }
  if (file[0] != 'B' || file[1] != 'M') {
    fail("file header", 0, "signature is not \"BM\"");
  }
  // The declared size must equal the span's length exactly; a file with trailing bytes is refused
  // as well as a short one.
  const std::uint32_t file_size = get_u32(file, 2);
  if (file_size != file.size()) {
    fail("file header", 2, "declares " + std::to_string(file_size) + " bytes, file has " +
                               std::to_string(file.size()));
  }
  const std::uint32_t pixel_offset = get_u32(file, 10);
  // The info header follows the 14-byte file header directly.
  const BitmapInfoHeader h = read_info_header(file, kFileHeaderSize, "BMP");

  const std::size_t info = kFileHeaderSize;
  if (h.planes != 1) fail("info header", info + 12, "plane count is " + std::to_string(h.planes) + ", not 1");
  if (h.bit_count != 24 && h.bit_count != 32) {
    fail("info header", info + 14,
         std::to_string(h.bit_count) + " bits a pixel is not supported (only 24 and 32)");
  }
  if (h.compression != 0) {
    fail("info header", info + 16, "compression " + std::to_string(h.compression) +
                                       " is not supported (only 0, uncompressed)");
  }
  const std::int64_t width = h.width;
  // A negative height marks top-down rows; the picture's row count is its magnitude, computed in
  // 64 bits so that INT32_MIN does not overflow.
  const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : std::int64_t{h.height};
  // Each side is at most 32767, so width * rows cannot overflow 64 bits before the pixel limit is
  // tested.
  if (width <= 0 || width > kMaxSide || rows == 0 || rows > kMaxSide || width * rows > kMaxPixels) {
    fail("info header", info + 4, "size " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                                      " is not a picture size");
  }
  const std::size_t stride = row_stride(width, h.bit_count);
  const std::size_t image_bytes = stride * static_cast<std::size_t>(rows);
  // A size_image of 0 is accepted, since uncompressed files may leave it unset; otherwise it must
  // match the padded rows exactly.
  if (h.size_image != 0 && h.size_image != image_bytes) {
    fail("info header", info + 20, "image size " + std::to_string(h.size_image) + " disagrees with " +
                                       std::to_string(image_bytes) + " bytes of " +
                                       std::to_string(width) + " x " + std::to_string(rows) + " pixels");
  }
  const std::size_t table_offset = info + h.size;
  // Computed in 64 bits: up to 2^32 entries of 4 bytes each.
  const std::uint64_t table_bytes = std::uint64_t{h.colours_used} * 4;
  // With the check below, table_offset + table_bytes <= pixel_offset <= file.size(), so every
  // colour table read in the loop at the end stays inside the file.
  if (table_offset + table_bytes > pixel_offset) {
    fail("file header", 10, "pixel array offset " + std::to_string(pixel_offset) +
                                " lies inside the headers and the colour table of " +
                                std::to_string(h.colours_used) + " entries, which end at " +
                                std::to_string(table_offset + table_bytes));
  }
  // pixel_offset is tested against the size first so that file.size() - pixel_offset cannot wrap.
  if (pixel_offset > file.size() || file.size() - pixel_offset < image_bytes) {
    fail("pixel array", pixel_offset, "needs " + std::to_string(image_bytes) + " bytes, file has " +
                                          std::to_string(pixel_offset > file.size() ? 0 : file.size() - pixel_offset) +
                                          " after the offset");
  }

  Bitmap bitmap;
  bitmap.width = static_cast<int>(width);
  bitmap.height = static_cast<int>(rows);
  bitmap.pixels_per_metre_x = h.pixels_per_metre_x;
  bitmap.pixels_per_metre_y = h.pixels_per_metre_y;
  bitmap.colour_table.reserve(h.colours_used);
  for (std::uint32_t i = 0; i < h.colours_used; ++i) {
    // The fourth byte of each stored entry is dropped, leaving 0x00RRGGBB.
    bitmap.colour_table.push_back(get_u32(file, table_offset + 4 * std::size_t{i}) & 0xFFFFFF);
  }
  bitmap.pixels.resize(static_cast<std::size_t>(width * rows));
  // For bottom-up files output row y comes from stored row rows - 1 - y: with 4 rows, row 0 is
  // read from stored row 3.
  const bool bottom_up = h.height > 0;
  // 3 for 24-bit pixels and 4 for 32-bit; the fourth byte of a 32-bit pixel is skipped and alpha
  // is always set to FF.
  const std::size_t bytes_per_pixel = h.bit_count / 8;
  for (std::int64_t y = 0; y < rows; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(bottom_up ? rows - 1 - y : y);
    const std::uint8_t* src = file.data() + pixel_offset + stored_row * stride;
    std::uint32_t* dst = bitmap.pixels.data() + static_cast<std::size_t>(y * width);
    for (std::int64_t x = 0; x < width; ++x, src += bytes_per_pixel) {
      // Stored bytes are blue, green, red, so src[2] becomes the red channel.
      dst[x] = 0xFF000000u | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
    }
  }
  return bitmap;
}

std::vector<std::uint8_t> write_bmp(const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
    throw std::invalid_argument("write_bmp: " + std::to_string(bitmap.pixels.size()) + " pixels for a " +
                                std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
                                " picture");
  }
  // Always 24 bits: width 5 gives 15 pixel bytes padded to a stride of 16.
  const std::size_t stride = row_stride(bitmap.width, 24);
  const std::size_t image_bytes = stride * static_cast<std::size_t>(bitmap.height);
  // 14 + 40 bytes of headers plus 4 bytes per table entry; with no table the pixels start at 54.
  const std::size_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * bitmap.colour_table.size();
  std::vector<std::uint8_t> out;
  out.reserve(pixel_offset + image_bytes);
  out.push_back('B');
  out.push_back('M');
  put_u32(out, static_cast<std::uint32_t>(pixel_offset + image_bytes));
  // One 32-bit zero covers both 16-bit reserved words.
  put_u32(out, 0);  // two reserved words
  put_u32(out, static_cast<std::uint32_t>(pixel_offset));

  // Defaults supply planes 1, compression 0 and the 40-byte size; only the picture-specific fields
  // are set.
  BitmapInfoHeader h;
  h.width = bitmap.width;
  h.height = bitmap.height;
  h.bit_count = 24;
  h.size_image = static_cast<std::uint32_t>(image_bytes);
  h.pixels_per_metre_x = bitmap.pixels_per_metre_x;
  h.pixels_per_metre_y = bitmap.pixels_per_metre_y;
  h.colours_used = static_cast<std::uint32_t>(bitmap.colour_table.size());
  write_info_header(out, h);
  for (std::uint32_t c : bitmap.colour_table) put_u32(out, c & 0xFFFFFF);  // B, G, R, 0

  // Rows are written last to first, producing the positive-height bottom-up layout declared in the
  // header.
  for (int y = bitmap.height - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const std::uint32_t p = bitmap.at(x, y);
      // Low byte first: blue, green, red; the alpha byte is not stored.
      out.push_back(static_cast<std::uint8_t>(p));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
    }
    // Pads the row with zeros up to the stride, 3 bytes for width 3 (9 pixel bytes, stride 12).
    out.resize(out.size() + stride - 3 * static_cast<std::size_t>(bitmap.width), 0);
  }
  return out;
}

}  // namespace pelkin::formats
