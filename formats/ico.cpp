/*
 * Reads and writes icon files whose images are colour-mapped bitmaps with a 1-bit transparency
 * mask. read_ico walks the 6-byte directory and its 16-byte entries, checks each entry's extent
 * against the file and hands it to read_image. read_image reads the shared bitmap info header,
 * cross-checks it against the entry, then unpacks indexes and mask bits with unpack, flipping the
 * bottom-up rows. write_ico validates every image with check_writable before building anything,
 * then builds each image body in full so that its size is known when the directory and its offsets
 * are written. argb and icon_argb turn a decoded image into ARGB pixels.
 */
#include "formats/ico.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "formats/bmp.h"
#include "formats/error.h"
#include "formats/little_endian.h"

namespace pelkin::formats {
namespace {

// Directory: reserved word, type word, image count word; each entry that follows is 16 bytes.
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

using le::get_u16;
using le::get_u32;
using le::put_u16;
using le::put_u32;

// Same message shape as the BMP errors, with "ICO" and usually the image or entry number as the
// structure.
[[noreturn]] void fail(const std::string& where, std::size_t offset, const std::string& what) {
  throw FormatError("ICO " + where + " at " + std::to_string(offset) + ": " + what);
}

// Only these depths divide a byte evenly, which unpack and pack rely on; the pack and unpack
// arithmetic depends on it.
bool supported_depth(int bits) { return bits == 1 || bits == 4 || bits == 8; }

// The index of pixel x in a stored row of `bits`-bit indexes, most significant bits first.
std::uint8_t unpack(const std::uint8_t* row, int x, int bits) {
  // Pixels fill a byte from its high bits: at 4 bits, x = 3 lies in byte 1 with shift (2 - 1 - 1)
  // * 4 = 0, the low nibble; at 1 bit, x = 0 is bit 7.
  const int per_byte = 8 / bits;
  const int shift = (per_byte - 1 - x % per_byte) * bits;
  return static_cast<std::uint8_t>((row[x / per_byte] >> shift) & ((1 << bits) - 1));
}

void pack(std::uint8_t* row, int x, int bits, std::uint8_t value) {
  const int per_byte = 8 / bits;
  const int shift = (per_byte - 1 - x % per_byte) * bits;
  // Bits are ORed in, so the row must be zeroed before packing; write_ico clears both row buffers
  // for each row.
  row[x / per_byte] = static_cast<std::uint8_t>(row[x / per_byte] | (value << shift));
}

// One decoded directory entry: width and height already map a stored 0 to 256, and a colour_count
// or bit_count of 0 means the entry leaves it unstated.
struct Entry {
  int width = 0;
  int height = 0;
  int colour_count = 0;
  int bit_count = 0;
  std::uint32_t bytes = 0;
  std::uint32_t offset = 0;
};

IconImage read_image(std::span<const std::uint8_t> file, const Entry& e, std::size_t n) {
  const std::string name = "image " + std::to_string(n);
  const std::size_t at = e.offset;
  // read_ico has already checked that offset + bytes lies inside the file, so these four reads are
  // in range when bytes is at least 4.
  if (e.bytes >= 4 && file[at] == 0x89 && file[at + 1] == 'P' && file[at + 2] == 'N' && file[at + 3] == 'G') {
    fail(name, at, "PNG-compressed images are not supported");
  }
  // Limits every later check to the entry's own extent, so an image cannot claim bytes beyond what
  // its directory entry gives it.
  const auto bytes = file.first(at + e.bytes);
  const std::string header_name = "ICO " + name;
  const BitmapInfoHeader h = read_info_header(bytes, at, header_name.c_str());
  if (h.width != e.width) {
    fail(name, at + 4, "width " + std::to_string(h.width) + " disagrees with the directory's " +
                           std::to_string(e.width));
  }
  // The header height counts the colour bitmap and the mask together: a 32-pixel-high entry
  // carries 64 here.
  if (h.height != 2 * e.height) {
    fail(name, at + 8, "height " + std::to_string(h.height) + " is not twice the directory's " +
                           std::to_string(e.height) + " (colour bitmap and mask)");
  }
  if (h.planes != 1) fail(name, at + 12, "plane count is " + std::to_string(h.planes) + ", not 1");
  if (!supported_depth(h.bit_count)) {
    fail(name, at + 14, std::to_string(h.bit_count) + " bits a pixel is not supported (only 1, 4 and 8)");
  }
  // A directory bit count of 0 is taken as unstated and is not compared.
  if (e.bit_count != 0 && e.bit_count != h.bit_count) {
    fail(name, at + 14, std::to_string(h.bit_count) + " bits a pixel disagrees with the directory's " +
                            std::to_string(e.bit_count));
  }
  if (h.compression != 0) {
    fail(name, at + 16, "compression " + std::to_string(h.compression) + " is not supported (only 0)");
  }
  // 2, 16 or 256 entries for depths 1, 4 and 8; a colours_used of 0 means a full table of that
  // length.
  const std::uint32_t table_max = 1u << h.bit_count;
  const std::uint32_t entries = h.colours_used == 0 ? table_max : h.colours_used;
  if (entries > table_max) {
    fail(name, at + 32, std::to_string(entries) + " colours is more than " + std::to_string(h.bit_count) +
                            " bits a pixel can index");
  }
  // The directory byte can hold at most 255, and 0 skips the check, which is how a full 256-entry
  // table is written.
  if (e.colour_count != 0 && static_cast<std::uint32_t>(e.colour_count) != entries) {
    fail(name, at + 32, std::to_string(entries) + " colours disagree with the directory's " +
                            std::to_string(e.colour_count));
  }
  // Example: width 16 at 4 bits is 64 bits, stride 8; the 1-bit mask row is 16 bits, padded to 4
  // bytes.
  const std::size_t colour_stride = row_stride(e.width, h.bit_count);
  const std::size_t mask_stride = row_stride(e.width, 1);
  const std::size_t colour_bytes = colour_stride * e.height;
  const std::size_t mask_bytes = mask_stride * e.height;
  // Three values are accepted: 0, the colour bitmap plus the mask, or the colour bitmap alone.
  if (h.size_image != 0 && h.size_image != colour_bytes + mask_bytes && h.size_image != colour_bytes) {
    fail(name, at + 20, "image size " + std::to_string(h.size_image) + " disagrees with " +
                            std::to_string(colour_bytes + mask_bytes) + " bytes of bitmap and mask");
  }
  // The palette follows the header's declared size, the colour rows follow the palette and the
  // mask rows follow all colour rows.
  const std::size_t table_at = at + h.size;
  const std::size_t colour_at = table_at + 4 * std::size_t{entries};
  const std::size_t mask_at = colour_at + colour_bytes;
  const std::size_t end = mask_at + mask_bytes;
  // bytes ends at the entry's end, so an image larger than its directory entry says is refused
  // even if the file has more data.
  if (end > bytes.size()) {
    fail(name, at, "needs " + std::to_string(end - at) + " bytes, its directory entry gives " +
                       std::to_string(e.bytes));
  }

  IconImage image;
  image.width = e.width;
  image.height = e.height;
  image.bits_per_pixel = h.bit_count;
  for (std::uint32_t i = 0; i < entries; ++i) image.palette.push_back(get_u32(file, table_at + 4 * i) & 0xFFFFFF);
  const std::size_t count = static_cast<std::size_t>(e.width) * e.height;
  image.indices.resize(count);
  image.mask.resize(count);
  for (int y = 0; y < e.height; ++y) {
    // Rows are stored bottom-up: output row 0 is the last stored row.
    const std::size_t stored = static_cast<std::size_t>(e.height - 1 - y);
    const std::uint8_t* colour_row = file.data() + colour_at + stored * colour_stride;
    const std::uint8_t* mask_row = file.data() + mask_at + stored * mask_stride;
    for (int x = 0; x < e.width; ++x) {
      const std::uint8_t index = unpack(colour_row, x, h.bit_count);
      // A table shorter than 1 << bits leaves indexes that would read past the palette; these are
      // refused here.
      if (index >= entries) {
        fail(name, colour_at + stored * colour_stride,
             "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has index " + std::to_string(index) +
                 ", past the " + std::to_string(entries) + "-entry colour table");
      }
      const std::size_t i = static_cast<std::size_t>(y) * e.width + x;
      image.indices[i] = index;
      // Mask bits are kept as 0 or 1 per pixel, top row first like the indexes.
      image.mask[i] = unpack(mask_row, x, 1);
    }
  }
  return image;
}

// Checks everything write_ico needs so that no bad image reaches the encoder: sides that fit the
// directory byte, a supported depth, a table of 1 to 1 << bits entries, matching array lengths and
// indexes below the table length.
void check_writable(const IconImage& im, std::size_t n) {
  const std::string name = "write_ico: image " + std::to_string(n) + ": ";
  if (im.width < 1 || im.width > 256 || im.height < 1 || im.height > 256) {
    throw std::invalid_argument(name + "size " + std::to_string(im.width) + " x " + std::to_string(im.height) +
                                " is outside 1..256");
  }
  if (!supported_depth(im.bits_per_pixel)) {
    throw std::invalid_argument(name + std::to_string(im.bits_per_pixel) + " bits a pixel (only 1, 4, 8)");
  }
  const std::size_t table_max = std::size_t{1} << im.bits_per_pixel;
  if (im.palette.empty() || im.palette.size() > table_max) {
    throw std::invalid_argument(name + std::to_string(im.palette.size()) + " colours for " +
                                std::to_string(im.bits_per_pixel) + " bits a pixel");
  }
  const std::size_t count = static_cast<std::size_t>(im.width) * im.height;
  if (im.indices.size() != count || im.mask.size() != count) {
    throw std::invalid_argument(name + std::to_string(im.indices.size()) + " indexes and " +
                                std::to_string(im.mask.size()) + " mask bits for " + std::to_string(count) +
                                " pixels");
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (im.indices[i] >= im.palette.size()) {
      throw std::invalid_argument(name + "pixel " + std::to_string(i) + " has index " +
                                  std::to_string(im.indices[i]) + ", past the colour table");
    }
  }
}

}  // namespace

// Indexes the palette directly; read_image and check_writable keep every index below the palette
// length.
std::vector<std::uint32_t> IconImage::argb() const {
  std::vector<std::uint32_t> out(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    out[i] = mask[i] ? 0u : 0xFF000000u | palette[indices[i]];
  }
  return out;
}

Icon read_ico(std::span<const std::uint8_t> file) {
  if (file.size() < kDirectorySize) {
    fail("directory", 0, "needs 6 bytes, file has " + std::to_string(file.size()));
  }
  // The reserved word must be 0 and the type 1; type 2 gets its own message.
  if (const auto reserved = get_u16(file, 0); reserved != 0) {
    fail("directory", 0, "reserved field is " + std::to_string(reserved) + ", not 0");
  }
  if (const auto type = get_u16(file, 2); type != 1) {
    fail("directory", 2, "type " + std::to_string(type) + (type == 2 ? " is a cursor" : " is unknown") +
                             ", not an icon (1)");
  }
  const std::size_t count = get_u16(file, 4);
  if (count == 0) fail("directory", 4, "holds no image");
  // The count is at most 65535, so this sum cannot overflow.
  const std::size_t directory_end = kDirectorySize + kEntrySize * count;
  if (directory_end > file.size()) {
    fail("directory", 4, std::to_string(count) + " entries need " + std::to_string(directory_end) +
                             " bytes, file has " + std::to_string(file.size()));
  }

  Icon icon;
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t at = kDirectorySize + kEntrySize * n;
    const std::string name = "entry " + std::to_string(n);
    Entry e;
    // A stored 0 stands for 256 pixels.
    e.width = file[at] == 0 ? 256 : file[at];
    e.height = file[at + 1] == 0 ? 256 : file[at + 1];
    e.colour_count = file[at + 2];
    if (file[at + 3] != 0) fail(name, at + 3, "reserved byte is " + std::to_string(file[at + 3]) + ", not 0");
    // Planes of 0 or 1 are both accepted in the directory; the info header itself must say 1.
    if (const auto planes = get_u16(file, at + 4); planes > 1) {
      fail(name, at + 4, "plane count is " + std::to_string(planes) + ", not 0 or 1");
    }
    e.bit_count = get_u16(file, at + 6);
    e.bytes = get_u32(file, at + 8);
    e.offset = get_u32(file, at + 12);
    // Image data may not overlap the directory; images may still overlap each other.
    if (e.offset < directory_end) {
      fail(name, at + 12, "image offset " + std::to_string(e.offset) + " points into the directory, which ends at " +
                              std::to_string(directory_end));
    }
    // The offset is compared first so that the subtraction cannot wrap.
    if (e.offset > file.size() || file.size() - e.offset < e.bytes) {
      fail(name, at + 8, "image of " + std::to_string(e.bytes) + " bytes at " + std::to_string(e.offset) +
                             " runs past the end of the file (" + std::to_string(file.size()) + " bytes)");
    }
    icon.images.push_back(read_image(file, e, n));
  }
  return icon;
}

std::vector<std::uint8_t> write_ico(const Icon& icon) {
  // The count must fit the directory's 16-bit field and be at least 1, as read_ico requires.
  if (icon.images.empty() || icon.images.size() > 0xFFFF) {
    throw std::invalid_argument("write_ico: an icon holds 1 to 65535 images, not " +
                                std::to_string(icon.images.size()));
  }
  // Every image is validated before any bytes are built, so a bad image anywhere throws before
  // work is done.
  for (std::size_t n = 0; n < icon.images.size(); ++n) check_writable(icon.images[n], n);

  std::vector<std::vector<std::uint8_t>> bodies;
  for (const IconImage& im : icon.images) {
    const std::size_t colour_stride = row_stride(im.width, im.bits_per_pixel);
    const std::size_t mask_stride = row_stride(im.width, 1);
    const std::size_t table_max = std::size_t{1} << im.bits_per_pixel;
    BitmapInfoHeader h;
    h.width = im.width;
    // Doubled to cover the colour bitmap and mask, as read_image expects.
    h.height = 2 * im.height;
    h.bit_count = static_cast<std::uint16_t>(im.bits_per_pixel);
    h.size_image = static_cast<std::uint32_t>((colour_stride + mask_stride) * im.height);
    // A full table is written as 0, which read_image reads back as 1 << bits entries.
    h.colours_used = im.palette.size() == table_max ? 0 : static_cast<std::uint32_t>(im.palette.size());
    std::vector<std::uint8_t> body;
    write_info_header(body, h);
    for (std::uint32_t c : im.palette) put_u32(body, c & 0xFFFFFF);  // B, G, R, 0
    std::vector<std::uint8_t> colour_row(colour_stride), mask_row(mask_stride);
    // Mask rows are collected apart because the file stores the whole colour bitmap before the
    // whole mask.
    std::vector<std::uint8_t> mask_part;
    for (int y = im.height - 1; y >= 0; --y) {
      // pack only ORs bits in, so both buffers are cleared for each row; the cleared tail of each
      // buffer is the row padding.
      std::fill(colour_row.begin(), colour_row.end(), 0);
      std::fill(mask_row.begin(), mask_row.end(), 0);
      for (int x = 0; x < im.width; ++x) {
        pack(colour_row.data(), x, im.bits_per_pixel, im.index_at(x, y));
        pack(mask_row.data(), x, 1, im.transparent_at(x, y) ? 1 : 0);
      }
      body.insert(body.end(), colour_row.begin(), colour_row.end());
      mask_part.insert(mask_part.end(), mask_row.begin(), mask_row.end());
    }
    body.insert(body.end(), mask_part.begin(), mask_part.end());
    bodies.push_back(std::move(body));
  }

  std::vector<std::uint8_t> out;
  put_u16(out, 0);
  put_u16(out, 1);
  // The directory is written after all bodies are built, because each entry needs its body's byte
  // count and offset.
  put_u16(out, static_cast<std::uint32_t>(icon.images.size()));
  // The first image starts right after the directory, and each later one right after the one
  // before, in image order.
  std::size_t offset = kDirectorySize + kEntrySize * icon.images.size();
  for (std::size_t n = 0; n < icon.images.size(); ++n) {
    const IconImage& im = icon.images[n];
    out.push_back(static_cast<std::uint8_t>(im.width & 0xFF));  // 256 is stored as 0
    out.push_back(static_cast<std::uint8_t>(im.height & 0xFF));
    // 256 colours do not fit the byte and are stored as 0, which read_image treats as unstated.
    out.push_back(im.palette.size() < 256 ? static_cast<std::uint8_t>(im.palette.size()) : 0);
    out.push_back(0);
    put_u16(out, 1);
    put_u16(out, static_cast<std::uint32_t>(im.bits_per_pixel));
    put_u32(out, static_cast<std::uint32_t>(bodies[n].size()));
    put_u32(out, static_cast<std::uint32_t>(offset));
    offset += bodies[n].size();
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint32_t> icon_argb(const Icon& icon, int size) {
  const IconImage* best = nullptr;
  std::string sizes;
  for (const IconImage& im : icon.images) {
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(im.width) + " x " + std::to_string(im.height);
    // Only exact square matches count; among them the greatest depth wins, and with equal depths
    // the first in directory order is kept.
    if (im.width == size && im.height == size && (!best || im.bits_per_pixel > best->bits_per_pixel)) best = &im;
  }
  if (!best) {
    // The message lists every image size in the icon to show what was available.
    throw FormatError("ICO: no " + std::to_string(size) + " x " + std::to_string(size) + " image (it has " +
                      sizes + ")");
  }
  return best->argb();
}

}  // namespace pelkin::formats
