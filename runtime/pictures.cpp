/*
 * Decodes BMP and ICO bytes into a cairo surface, a pointer or a pixel image, with one cache per
 * result type keyed by the bytes' address, so a repeated request returns the same shared object.
 * Decoder format errors become RuntimeError, prefixed with the use. The caches are function
 * statics that are never emptied.
 */
#include "runtime/pictures.h"

#include <map>
#include <string>

#include "formats/bmp.h"
#include "formats/error.h"
#include "formats/ico.h"
#include "runtime/error.h"

namespace pelkin::runtime {
namespace {

// The files are embedded in the program, so their addresses identify them for its whole run.
using FileKey = const std::uint8_t*;

// The key is the data pointer alone, not the length; make() runs only on a miss, and if it throws
// nothing is stored, so a later call tries again.
template <class T, class Make>
std::shared_ptr<T> cached(std::map<FileKey, std::shared_ptr<T>>& cache, std::span<const std::uint8_t> bytes, Make make) {
  auto it = cache.find(bytes.data());
  if (it != cache.end()) return it->second;
  return cache.emplace(bytes.data(), make()).first->second;
}

// Decodes the icon at the requested size and rethrows a format error as a RuntimeError prefixed
// with `what`.
PixelImage icon_image(std::span<const std::uint8_t> ico, int size, const char* what) {
  try {
    const formats::Icon icon = formats::read_ico(ico);
    PixelImage image;
    image.width = size;
    image.height = size;
    image.argb = formats::icon_argb(icon, size);
    return image;
  } catch (const formats::FormatError& e) {
    throw RuntimeError(std::string(what) + ": " + e.what());
  }
}

}  // namespace

std::shared_ptr<cairo_surface_t> load_picture(std::span<const std::uint8_t> bmp) {
  static std::map<FileKey, std::shared_ptr<cairo_surface_t>> cache;
  return cached(cache, bmp, [&] {
    formats::Bitmap bitmap;
    try {
      bitmap = formats::read_bmp(bmp);
    } catch (const formats::FormatError& e) {
      throw RuntimeError(std::string("picture: ") + e.what());
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
    // cairo gives the stride in bytes, so it is divided by 4 to index 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    for (int y = 0; y < bitmap.height; ++y) {
      // The unused top byte of RGB24 is set, making every word 0xFFRRGGBB.
      for (int x = 0; x < bitmap.width; ++x) data[y * stride + x] = bitmap.at(x, y) | 0xFF000000u;
    }
    // Needed after writing the surface data directly, so cairo does not use stale contents.
    cairo_surface_mark_dirty(s);
    return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
  });
}

std::shared_ptr<const Cursor> load_pointer(std::span<const std::uint8_t> ico) {
  static std::map<FileKey, std::shared_ptr<const Cursor>> cache;
  return cached(cache, ico, [&] {
    auto c = std::make_shared<Cursor>();
    c->image = icon_image(ico, 32, "mouse pointer");
    c->hot_x = 16;
    c->hot_y = 16;
    return std::shared_ptr<const Cursor>(std::move(c));
  });
}

std::shared_ptr<const PixelImage> load_icon(std::span<const std::uint8_t> ico) {
  static std::map<FileKey, std::shared_ptr<const PixelImage>> cache;
  return cached(cache, ico, [&] { return std::make_shared<const PixelImage>(icon_image(ico, 32, "icon")); });
}

}  // namespace pelkin::runtime
