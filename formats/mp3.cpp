// MP3 decoding from memory with libmpg123 in feed mode: every byte is handed over at once, then
// the frames are decoded one by one into interleaved signed 16-bit samples at the stream's own
// rate and channel count.

#include "formats/mp3.h"

#include <mpg123.h>

#include <cstring>
#include <memory>
#include <string>

#include "formats/error.h"

namespace pelkin::formats {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

[[noreturn]] void fail(const std::string& what) { throw FormatError("MP3: " + what); }

Handle open_decoder() {
  static const int initialised = mpg123_init();  // a no-op on current versions, needed on old ones
  (void)initialised;
  int err = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &err));
  if (!handle) fail(std::string("cannot create a decoder: ") + mpg123_plain_strerror(err));
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Any rate the library knows, mono or stereo, always as signed 16-bit samples.
  mpg123_format_none(handle.get());
  const long* rates = nullptr;
  std::size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (std::size_t i = 0; i < rate_count; ++i) {
    mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open_feed(handle.get()) != MPG123_OK) {
    fail(std::string("cannot open a feed: ") + mpg123_strerror(handle.get()));
  }
  return handle;
}

}  // namespace

DecodedAudio decode_mp3(std::span<const std::uint8_t> frames) {
  if (frames.empty()) fail("no data");
  Handle handle = open_decoder();
  mpg123_handle* mh = handle.get();
  if (mpg123_feed(mh, frames.data(), frames.size()) != MPG123_OK) {
    fail(std::string("cannot take the data: ") + mpg123_strerror(mh));
  }

  DecodedAudio out;
  for (;;) {
    off_t frame_number = 0;
    unsigned char* audio = nullptr;
    std::size_t bytes = 0;
    const int rc = mpg123_decode_frame(mh, &frame_number, &audio, &bytes);
    if (rc == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0;
      int encoding = 0;
      mpg123_getformat(mh, &rate, &channels, &encoding);
      if (out.rate != 0 && (out.rate != rate || out.channels != channels)) {
        fail("the format changes at frame " + std::to_string(out.mpeg_frames) + " (" +
             std::to_string(out.rate) + " Hz x" + std::to_string(out.channels) + " to " +
             std::to_string(rate) + " Hz x" + std::to_string(channels) + ")");
      }
      out.rate = static_cast<int>(rate);
      out.channels = channels;
    } else if (rc == MPG123_OK) {
      // An OK without audio is a frame the decoder skipped (e.g. an Info frame); count only sound.
      if (bytes == 0) continue;
      ++out.mpeg_frames;
      const std::size_t first = out.samples.size();
      out.samples.resize(first + bytes / sizeof(std::int16_t));
      std::memcpy(out.samples.data() + first, audio, bytes - bytes % sizeof(std::int16_t));
    } else if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) {
      break;  // every frame fed has been decoded
    } else {
      fail("decoding failed after " + std::to_string(out.mpeg_frames) + " frames: " + mpg123_strerror(mh));
    }
  }
  if (out.mpeg_frames == 0 || out.channels == 0) {
    fail("no decodable frame in " + std::to_string(frames.size()) + " bytes");
  }
  return out;
}

}  // namespace pelkin::formats
