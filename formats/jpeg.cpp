// JPEG decoding through libjpeg: the tables stream is read first with `require_image` FALSE,
// which leaves its tables in the decompression object; the image stream is then read with them.

#include "formats/jpeg.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include <string>

#include "formats/error.h"

namespace pelkin::formats {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

// Larger pictures are refused rather than allocated: 16,777,215 pixels, as movie players allow.
constexpr std::uint64_t kMaxPixels = 16'777'215;

bool has_no_length(std::uint8_t marker) {
  return marker == kStartOfImage || marker == kEndOfImage || marker == 0x01 ||
         (marker >= 0xD0 && marker <= 0xD7);
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoder with the message kept here.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void on_error_exit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Coded data that is corrupt or ends early is an error: libjpeg would go on and make up the rest
// of the picture, as large as its header says, from nothing (a few hundred bytes can ask for
// millions of grey pixels). Other warnings, such as a missing end marker after whole data, are not
// worth a line on stderr; the picture still decodes.
void on_emit_message(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace messages
  switch (cinfo->err->msg_code) {
    case JWRN_HIT_MARKER:  // the data ends inside a scan
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      on_error_exit(cinfo);
      break;
    default:
      break;
  }
}

// Runs libjpeg over the two streams into `out`. Returns an empty text on success, else what
// went wrong. Every object that owns memory belongs to the caller, so a jump back from libjpeg's
// error handler skips no destructor here.
std::string run_decoder(const std::vector<std::uint8_t>& tables, const std::vector<std::uint8_t>& image,
                        RgbImage& out, std::vector<std::uint8_t>& row) {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = on_error_exit;
  errors.base.emit_message = on_emit_message;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    return errors.message;
  }
  jpeg_create_decompress(&cinfo);
  if (!tables.empty()) {
    jpeg_mem_src(&cinfo, tables.data(), static_cast<unsigned long>(tables.size()));
    jpeg_read_header(&cinfo, FALSE);
  }
  jpeg_mem_src(&cinfo, image.data(), static_cast<unsigned long>(image.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return "the stream holds no image";
  }
  if (std::uint64_t{cinfo.image_width} * cinfo.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&cinfo);
    return "a picture of " + std::to_string(cinfo.image_width) + " by " + std::to_string(cinfo.image_height) +
           " pixels is too large";
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  // Rows are kept as they are decoded, so that a stream whose data ends early is refused before
  // memory is taken for the whole picture that its header states.
  row.resize(static_cast<std::size_t>(out.width) * 3);
  JSAMPROW row_start = row.data();
  while (cinfo.output_scanline < cinfo.output_height) {
    if (jpeg_read_scanlines(&cinfo, &row_start, 1) == 1) {
      out.pixels.insert(out.pixels.end(), row.begin(), row.end());
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return {};
}

}  // namespace

std::vector<std::uint8_t> strip_stray_markers(std::span<const std::uint8_t> stream) {
  std::vector<std::uint8_t> out;
  out.reserve(stream.size());
  std::size_t pos = 0;
  const std::size_t size = stream.size();
  while (pos + 1 < size && stream[pos] == kMarker) {
    const std::uint8_t marker = stream[pos + 1];
    if (marker == kMarker) {  // a fill byte before a marker
      out.push_back(stream[pos++]);
      continue;
    }
    if (marker == kEndOfImage && pos + 3 < size && stream[pos + 2] == kMarker &&
        stream[pos + 3] == kStartOfImage) {
      pos += 4;  // the stray pair
      continue;
    }
    if (marker == kStartOfScan) break;  // entropy-coded data follows; copied as it is
    std::size_t length = 2;
    if (!has_no_length(marker)) {
      if (pos + 3 >= size) break;
      length += (std::size_t{stream[pos + 2]} << 8) | stream[pos + 3];
    }
    if (pos + length > size) break;
    out.insert(out.end(), stream.begin() + pos, stream.begin() + pos + length);
    pos += length;
  }
  out.insert(out.end(), stream.begin() + pos, stream.end());
  return out;
}

RgbImage decode_jpeg(std::span<const std::uint8_t> tables_stream,
                     std::span<const std::uint8_t> image_stream) {
  const std::vector<std::uint8_t> tables = strip_stray_markers(tables_stream);
  const std::vector<std::uint8_t> image = strip_stray_markers(image_stream);
  if (image.empty()) throw FormatError("JPEG image: no data");
  RgbImage out;
  std::vector<std::uint8_t> row;
  const std::string error = run_decoder(tables, image, out, row);
  if (!error.empty()) {
    throw FormatError("JPEG image of " + std::to_string(image_stream.size()) + " bytes (tables " +
                      std::to_string(tables_stream.size()) + " bytes): " + error);
  }
  return out;
}

}  // namespace pelkin::formats
