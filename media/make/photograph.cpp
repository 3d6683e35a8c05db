// The tadpole photograph: the water, the tadpole over it, then what a camera adds (a slight
// softness, grain and darker corners), encoded as a JPEG split into its tables and an abbreviated
// image, the way a movie stores a photograph.

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "media/make/drawings.h"
#include "media/make/photograph.h"

namespace pelkin::make {
namespace {

std::uint32_t grain_hash(std::uint32_t i) {
  i ^= i >> 16;
  i *= 0x7FEB352Du;
  i ^= i >> 15;
  i *= 0x846CA68Bu;
  i ^= i >> 16;
  return i;
}

// Softens the picture a little, as a lens does: a 3 x 3 blur mixed half and half with the original.
void soften(std::vector<float>& rgb) {
  const std::vector<float> src = rgb;
  for (int y = 0; y < kPhotoHeight; ++y) {
    for (int x = 0; x < kPhotoWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        float sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int sx = std::clamp(x + dx, 0, kPhotoWidth - 1),
                      sy = std::clamp(y + dy, 0, kPhotoHeight - 1);
            sum += src[(static_cast<std::size_t>(sy) * kPhotoWidth + sx) * 3 + c];
          }
        }
        float& p = rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3 + c];
        p = 0.5f * p + 0.5f * sum / 9;
      }
    }
  }
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

// The two JPEG streams in buffers of libjpeg's (malloc'd; the caller frees them).
struct EncodedJpeg {
  unsigned char* tables = nullptr;
  unsigned long tables_size = 0;
  unsigned char* image = nullptr;
  unsigned long image_size = 0;
  char message[JMSG_LENGTH_MAX] = {};
};

// Encodes the picture: first the tables alone, then the image without them (start_compress with
// FALSE keeps the tables marked as already sent). Only plain C objects live here, as libjpeg's
// errors come back by longjmp. Returns false with `out.message` set on an error.
bool encode_jpeg(const std::uint8_t* rgb, EncodedJpeg& out) {
  jpeg_compress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_jpeg_error;
  if (setjmp(err.jump)) {
    std::snprintf(out.message, sizeof out.message, "%s", err.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  info.image_width = kPhotoWidth;
  info.image_height = kPhotoHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  info.optimize_coding = FALSE;  // the shared tables must be the standard ones written up front
  info.write_JFIF_header = FALSE;

  jpeg_mem_dest(&info, &out.tables, &out.tables_size);
  jpeg_write_tables(&info);
  jpeg_mem_dest(&info, &out.image, &out.image_size);
  jpeg_start_compress(&info, FALSE);
  while (info.next_scanline < info.image_height) {
    auto row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * kPhotoWidth * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> paint_photograph() {
  std::vector<float> rgb;
  paint_water(rgb);

  // The tadpole is painted with cairo over the water.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPhotoWidth, kPhotoHeight);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < kPhotoHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < kPhotoWidth; ++x) {
      const float* p = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
      const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      row[x] = 0xFF000000u | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  cairo_t* cr = cairo_create(surface);
  paint_tadpole(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  for (int y = 0; y < kPhotoHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < kPhotoWidth; ++x) {
      float* p = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
      p[0] = static_cast<float>(row[x] >> 16 & 0xFF);
      p[1] = static_cast<float>(row[x] >> 8 & 0xFF);
      p[2] = static_cast<float>(row[x] & 0xFF);
    }
  }
  cairo_surface_destroy(surface);

  soften(rgb);
  std::vector<std::uint8_t> out(rgb.size());
  for (int y = 0; y < kPhotoHeight; ++y) {
    for (int x = 0; x < kPhotoWidth; ++x) {
      const double dx = (x - kPhotoWidth / 2.0) / (kPhotoWidth / 2.0);
      const double dy = (y - kPhotoHeight / 2.0) / (kPhotoHeight / 2.0);
      const double vignette = 1 - 0.22 * (dx * dx + dy * dy) / 2;
      const std::size_t i = (static_cast<std::size_t>(y) * kPhotoWidth + x) * 3;
      // Grain: the same small random offset on all three channels, plus a little per channel.
      const std::uint32_t h = grain_hash(static_cast<std::uint32_t>(i) + 0x51ED27u);
      const double luma_grain = ((h & 0xFF) + (h >> 8 & 0xFF) - 255.0) / 255.0 * 4.0;
      for (int c = 0; c < 3; ++c) {
        const double chroma_grain = ((h >> (16 + 5 * c) & 0x1F) - 15.5) / 15.5 * 1.2;
        const double v = rgb[i + c] * vignette + luma_grain + chroma_grain;
        out[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
  }
  return out;
}

Photograph make_photograph() {
  const std::vector<std::uint8_t> rgb = paint_photograph();
  EncodedJpeg jpeg;
  const bool ok = encode_jpeg(rgb.data(), jpeg);
  Photograph photo;
  photo.width = kPhotoWidth;
  photo.height = kPhotoHeight;
  if (ok) {
    photo.tables.assign(jpeg.tables, jpeg.tables + jpeg.tables_size);
    photo.image.assign(jpeg.image, jpeg.image + jpeg.image_size);
  }
  std::free(jpeg.tables);
  std::free(jpeg.image);
  if (!ok) throw std::runtime_error(std::string("encoding the tadpole photograph: ") + jpeg.message);
  return photo;
}

}  // namespace pelkin::make
