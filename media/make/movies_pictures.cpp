/*
 * Encodes an indexed picture as a zlib-compressed colour-mapped bitmap tag. The table is validated
 * and written first, as premultiplied RGBA or plain RGB. The pixel rows follow, each padded with
 * zeros to a multiple of four bytes, and the whole buffer is compressed once at the best level.
 */
#include <zlib.h>

#include <stdexcept>
#include <string>

#include "media/make/movies_parts.h"

namespace pelkin::make {
namespace {

std::vector<std::uint8_t> deflate_bytes(const std::vector<std::uint8_t>& raw) {
  // compressBound gives the largest size the output can reach; the buffer is cut to the real size
  // after compress2 reports it.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress a picture");
  }
  out.resize(size);
  return out;
}

std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) {
  // Rounds to nearest. Since alpha here is only ever 0 or 255, an entry either becomes all zeros
  // or keeps its colour exactly, because (c·255 + 127) / 255 = c.
  return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

swf::DefineBitsLossless lossless_picture(std::uint16_t id, const IndexedImage& image, bool with_alpha) {
  const std::size_t colours = image.palette.size();
  if (image.width <= 0 || image.height <= 0 || colours == 0 || colours > 256 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    throw std::invalid_argument("picture " + std::to_string(id) + ": not a valid colour-mapped picture");
  }
  std::vector<std::uint8_t> raw;
  std::size_t transparent = 0;
  for (const Rgba& c : image.palette) {
    if (!with_alpha) {
      raw.insert(raw.end(), {c.r, c.g, c.b});
      continue;
    }
    if (c.a != 0 && c.a != 255) {
      throw std::invalid_argument("picture " + std::to_string(id) + ": a half-transparent table entry");
    }
    transparent += c.a == 0 ? 1 : 0;
    raw.insert(raw.end(), {premultiply(c.r, c.a), premultiply(c.g, c.a), premultiply(c.b, c.a), c.a});
  }
  // The alpha table must have exactly one fully transparent entry. A table with none, as from
  // index_surface on a picture with no transparent pixels, throws here.
  if (with_alpha && transparent != 1) {
    throw std::invalid_argument("picture " + std::to_string(id) + ": its table has " +
                                std::to_string(transparent) + " fully transparent entries, not one");
  }
  // Rounds the width up to a multiple of four. For example, width 50 becomes 52, so two zero bytes
  // follow each row, while width 40 needs none.
  const std::size_t row = (static_cast<std::size_t>(image.width) + 3) & ~std::size_t{3};
  for (int y = 0; y < image.height; ++y) {
    const auto* line = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      // Every index is checked against the table before anything is compressed.
      if (line[x] >= colours)
        throw std::invalid_argument("picture " + std::to_string(id) + ": index past the table");
    }
    raw.insert(raw.end(), line, line + image.width);
    raw.resize(raw.size() + row - image.width, 0);
  }
  swf::DefineBitsLossless bits;
  bits.id = id;
  bits.has_alpha = with_alpha;
  bits.format = 3;
  bits.width = static_cast<std::uint16_t>(image.width);
  bits.height = static_cast<std::uint16_t>(image.height);
  bits.color_table_size = static_cast<std::uint16_t>(colours);
  bits.zlib_data = deflate_bytes(raw);
  return bits;
}

}  // namespace pelkin::make
