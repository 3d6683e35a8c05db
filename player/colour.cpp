/*
 * Builds, combines and applies colour transforms. from_swf turns the file's factors into doubles,
 * and after composes two transforms. transform_surface builds one lookup table per channel from
 * apply, then for every pixel removes the premultiplication, transforms the channels and
 * premultiplies again with the new alpha.
 */
#include "player/colour.h"

#include <algorithm>
#include <cmath>

namespace pelkin::player {

ColourTransform ColourTransform::from_swf(const swf::ColorTransform& t) {
  ColourTransform out;
  // The file gives factors in 256ths: 256 becomes 1.0 and 128 becomes 0.5. Parts the file leaves
  // out keep the identity values.
  if (t.has_mult) out.mult = {t.r_mult / 256.0, t.g_mult / 256.0, t.b_mult / 256.0, t.a_mult / 256.0};
  if (t.has_add) out.add = {double(t.r_add), double(t.g_add), double(t.b_add), double(t.a_add)};
  return out;
}

ColourTransform ColourTransform::after(const ColourTransform& inner) const {
  ColourTransform out;
  for (int i = 0; i < 4; ++i) {
    out.mult[i] = inner.mult[i] * mult[i];
    // Composition: (v × inner mult + inner add) × mult + add, so the inner offset is scaled by the
    // outer factor.
    out.add[i] = inner.add[i] * mult[i] + add[i];
  }
  return out;
}

std::uint8_t ColourTransform::apply(int channel, int value) const {
  // Floored, then clamped: 200 × 1.5 = 300 gives 255, and 10 − 20 gives 0.
  const double v = std::floor(value * mult[channel] + add[channel]);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

Surface transform_surface(const Surface& source, const ColourTransform& transform) {
  cairo_surface_flush(source.get());
  const int width = source.width();
  const int height = source.height();
  // An RGB24 pixel's top byte carries no alpha, so those pixels count as opaque.
  const bool opaque = cairo_image_surface_get_format(source.get()) == CAIRO_FORMAT_RGB24;
  Surface out = make_image_surface(CAIRO_FORMAT_ARGB32, width, height);
  const unsigned char* in_data = cairo_image_surface_get_data(source.get());
  const int in_stride = cairo_image_surface_get_stride(source.get());
  unsigned char* out_data = cairo_image_surface_get_data(out.get());
  const int out_stride = cairo_image_surface_get_stride(out.get());

  // Tables per channel: the transform of every un-premultiplied value.
  std::array<std::array<std::uint8_t, 256>, 4> table;
  for (int channel = 0; channel < 4; ++channel) {
    for (int value = 0; value < 256; ++value) table[channel][value] = transform.apply(channel, value);
  }
  for (int y = 0; y < height; ++y) {
    const auto* in_row = reinterpret_cast<const std::uint32_t*>(in_data + y * in_stride);
    auto* out_row = reinterpret_cast<std::uint32_t*>(out_data + y * out_stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = in_row[x];
      const int a = opaque ? 255 : int(p >> 24);
      int c[3] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
      // Removes the premultiplication with rounding: alpha 128 and stored 64 give (16,320 + 64) /
      // 128 = 128. Zero alpha gives zero colour.
      for (int& v : c) v = a == 0 ? 0 : std::min(255, (v * 255 + a / 2) / a);
      const int a2 = table[3][a];
      std::uint32_t q = std::uint32_t(a2) << 24;
      for (int i = 0; i < 3; ++i) {
        // Premultiplies by the transformed alpha, rounded to the nearest value.
        const int v = (table[i][c[i]] * a2 + 127) / 255;
        q |= std::uint32_t(v) << (16 - 8 * i);
      }
      out_row[x] = q;
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

}  // namespace pelkin::player
