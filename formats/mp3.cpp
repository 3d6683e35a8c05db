// MP3 decoding from memory with libmpg123. The decoder reads the bytes through reader callbacks
// over the caller's memory (nothing is copied into the library), decodes one MPEG frame at a time
// and hands its samples out as they are asked for. Every rate the library knows, mono or stereo,
// always as signed 16-bit samples.

#include "formats/mp3.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/error.h"

namespace pelkin::formats {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

[[noreturn]] void fail(const std::string& what) { throw FormatError("MP3: " + what); }

// The bytes as a seekable file for the library's reader callbacks.
struct Memory {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  static mpg123_ssize_t read(void* self, void* out, std::size_t count) {
    Memory& m = *static_cast<Memory*>(self);
    const std::size_t n = std::min(count, m.bytes.size() - m.at);
    if (n) std::memcpy(out, m.bytes.data() + m.at, n);
    m.at += n;
    return static_cast<mpg123_ssize_t>(n);
  }

  static off_t seek(void* self, off_t offset, int whence) {
    Memory& m = *static_cast<Memory*>(self);
    const off_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<off_t>(m.at)
                       : whence == SEEK_END ? static_cast<off_t>(m.bytes.size())
                                            : -1;
    if (base < 0 || offset < -base || offset > static_cast<off_t>(m.bytes.size()) - base) return -1;
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<off_t>(m.at);
  }
};

Handle open_decoder(Memory& memory) {
  static const int initialised = mpg123_init();  // a no-op on current versions, needed on old ones
  (void)initialised;
  int err = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &err));
  if (!handle) fail(std::string("cannot create a decoder: ") + mpg123_plain_strerror(err));
  mpg123_handle* mh = handle.get();
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  std::size_t rate_count = 0;
  mpg123_rates(&rates, &rate_count);
  for (std::size_t i = 0; i < rate_count; ++i) {
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_replace_reader_handle(mh, &Memory::read, &Memory::seek, nullptr) != MPG123_OK ||
      mpg123_open_handle(mh, &memory) != MPG123_OK) {
    fail(std::string("cannot open the data: ") + mpg123_strerror(mh));
  }
  return handle;
}

}  // namespace

struct Mp3Stream::Decoder {
  Memory memory;
  Handle handle;
  int rate = 0;
  int channels = 0;
  int mpeg_frames = 0;
  // The samples of the frame decoded last that are not read yet (they live in the library).
  const std::int16_t* pending = nullptr;
  std::size_t pending_samples = 0;
  bool ended = false;

  // Decodes frames until one gives samples; false at the end of the data.
  bool decode_frame() {
    mpg123_handle* mh = handle.get();
    for (;;) {
      off_t frame_number = 0;
      unsigned char* audio = nullptr;
      std::size_t bytes = 0;
      const int rc = mpg123_decode_frame(mh, &frame_number, &audio, &bytes);
      if (rc == MPG123_NEW_FORMAT) {
        long new_rate = 0;
        int new_channels = 0, encoding = 0;
        mpg123_getformat(mh, &new_rate, &new_channels, &encoding);
        if (rate != 0 && (rate != new_rate || channels != new_channels)) {
          fail("the format changes at frame " + std::to_string(mpeg_frames) + " (" + std::to_string(rate) +
               " Hz x" + std::to_string(channels) + " to " + std::to_string(new_rate) + " Hz x" +
               std::to_string(new_channels) + ")");
        }
        rate = static_cast<int>(new_rate);
        channels = new_channels;
      } else if (rc == MPG123_OK) {
        // An OK without audio is a frame the decoder skipped (e.g. an Info frame); count only sound.
        if (bytes == 0) continue;
        ++mpeg_frames;
        pending = reinterpret_cast<const std::int16_t*>(audio);
        pending_samples = bytes / sizeof(std::int16_t);
        return true;
      } else if (rc == MPG123_DONE || rc == MPG123_NEED_MORE) {
        return false;  // every frame has been decoded
      } else if (mpeg_frames == 0) {
        fail("no decodable frame in " + std::to_string(memory.bytes.size()) + " bytes (" +
             mpg123_strerror(mh) + ")");
      } else {
        fail("decoding failed after " + std::to_string(mpeg_frames) + " frames, at byte " +
             std::to_string(mpg123_framepos(mh)) + ": " + mpg123_strerror(mh));
      }
    }
  }
};

Mp3Stream::Mp3Stream(std::span<const std::uint8_t> bytes) : m(std::make_unique<Decoder>()) {
  if (bytes.empty()) fail("no data");
  m->memory.bytes = bytes;
  m->handle = open_decoder(m->memory);
  if (!m->decode_frame() || m->channels == 0) {
    fail("no decodable frame in " + std::to_string(bytes.size()) + " bytes");
  }
}

Mp3Stream::Mp3Stream(Mp3Stream&&) noexcept = default;
Mp3Stream& Mp3Stream::operator=(Mp3Stream&&) noexcept = default;
Mp3Stream::~Mp3Stream() = default;

int Mp3Stream::rate() const { return m->rate; }
int Mp3Stream::channels() const { return m->channels; }
int Mp3Stream::mpeg_frames() const { return m->mpeg_frames; }

std::size_t Mp3Stream::read(std::span<std::int16_t> out) {
  const std::size_t channels = static_cast<std::size_t>(m->channels);
  std::size_t filled = 0;
  const std::size_t wanted = out.size() - out.size() % channels;
  while (filled < wanted) {
    if (m->pending_samples == 0) {
      if (m->ended || !m->decode_frame()) {
        m->ended = true;
        break;
      }
    }
    const std::size_t n = std::min(wanted - filled, m->pending_samples);
    std::memcpy(out.data() + filled, m->pending, n * sizeof(std::int16_t));
    m->pending += n;
    m->pending_samples -= n;
    filled += n;
  }
  return filled / channels;
}

std::size_t mp3_length(std::span<const std::uint8_t> frames) {
  if (frames.empty()) fail("no data");
  Memory memory{frames};
  const Handle handle = open_decoder(memory);
  mpg123_handle* mh = handle.get();
  if (mpg123_scan(mh) != MPG123_OK) fail(std::string("cannot scan the frames: ") + mpg123_strerror(mh));
  const off_t samples = mpg123_length(mh);
  if (samples < 0) fail(std::string("no length: ") + mpg123_strerror(mh));
  return static_cast<std::size_t>(samples);
}

DecodedAudio decode_mp3(std::span<const std::uint8_t> frames) {
  Mp3Stream stream(frames);
  DecodedAudio out;
  out.rate = stream.rate();
  out.channels = stream.channels();
  constexpr std::size_t kChunk = 16 * 1152;
  for (;;) {
    const std::size_t first = out.samples.size();
    out.samples.resize(first + kChunk);
    const std::size_t got = stream.read(std::span(out.samples).subspan(first)) * out.channels;
    out.samples.resize(first + got);
    if (got < kChunk) break;
  }
  out.mpeg_frames = stream.mpeg_frames();
  return out;
}

}  // namespace pelkin::formats
