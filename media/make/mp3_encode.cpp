// LAME wrapper: constant bit rate, no resampling, no Info frame, no ID3 tag.

#include "media/make/mp3_encode.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelkin::make {
namespace {

// Lets the unique_ptr close the LAME handle on every exit, including the throws from fail.
struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("MP3 encoding: " + what);
}

// Bit rates (kbit/s) of Layer III by index, MPEG-1 and MPEG-2/2.5.
constexpr int kBitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kRatesV1[3] = {44100, 48000, 32000};

}  // namespace

Mp3 encode_mp3(std::span<const std::int16_t> pcm, const Mp3Settings& settings) {
  if (settings.channels != 1 && settings.channels != 2) fail("channels must be 1 or 2");
  // Stereo input must hold whole left/right pairs: 1001 samples with 2 channels are refused.
  if (pcm.size() % static_cast<std::size_t>(settings.channels) != 0) fail("odd number of stereo samples");
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) fail("lame_init failed");
  lame_global_flags* gf = lame.get();
  lame_set_num_channels(gf, settings.channels);
  lame_set_mode(gf, settings.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_in_samplerate(gf, settings.rate);
  lame_set_out_samplerate(gf, settings.rate);
  lame_set_VBR(gf, vbr_off);
  lame_set_brate(gf, settings.kbps);
  lame_set_quality(gf, settings.quality);
  lame_set_bWriteVbrTag(gf, 0);  // on by default, even for CBR: an extra frame in front
  // lame_init_params comes after every setter, and a negative result means LAME rejects the
  // combination.
  if (lame_init_params(gf) < 0) {
    fail("LAME refuses " + std::to_string(settings.rate) + " Hz, " + std::to_string(settings.channels) +
         " channel(s), " + std::to_string(settings.kbps) + " kbit/s");
  }

  // Frames here means samples per channel: 2000 interleaved stereo values give 1000.
  const int frames = static_cast<int>(pcm.size() / static_cast<std::size_t>(settings.channels));
  // Room for the encoded data, 5/4 of the sample count plus 7200 bytes, and 7200 more for what the
  // flush appends; 1000 frames give 1250 + 14400 = 15650 bytes.
  std::vector<unsigned char> out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 7200);
  int written = 0;
  // With no input the encode call is skipped, but the flush still runs.
  if (frames > 0) {
    // LAME takes non-const buffers but only reads them.
    auto* samples = const_cast<short*>(reinterpret_cast<const short*>(pcm.data()));
    written =
        settings.channels == 2
            ? lame_encode_buffer_interleaved(gf, samples, frames, out.data(), static_cast<int>(out.size()))
            : lame_encode_buffer(gf, samples, nullptr, frames, out.data(), static_cast<int>(out.size()));
    if (written < 0) fail("lame_encode_buffer returned " + std::to_string(written));
  }
  // The flush writes right after the encoded bytes, into the space that remains.
  const int flushed = lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) fail("lame_encode_flush returned " + std::to_string(flushed));
  out.resize(static_cast<std::size_t>(written + flushed));

  Mp3 mp3;
  mp3.rate = settings.rate;
  mp3.channels = settings.channels;
  // The frame count is read back from the headers, and each frame holds lame_get_framesize samples
  // per channel.
  mp3.frame_count = count_mp3_frames(out);
  mp3.sample_count =
      static_cast<std::uint32_t>(mp3.frame_count) * static_cast<std::uint32_t>(lame_get_framesize(gf));
  mp3.frames = std::move(out);
  return mp3;
}

int count_mp3_frames(std::span<const std::uint8_t> bytes) {
  int count = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto where = " at byte " + std::to_string(at);
    // Every frame needs a full four-byte header before its length can be read.
    if (bytes.size() - at < 4) fail("truncated frame header" + where);
    const std::uint32_t h = static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                            bytes[at + 2] << 8 | bytes[at + 3];
    if ((h >> 21) != 0x7FF) fail("no frame sync" + where);
    const int version = h >> 19 & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const int layer = h >> 17 & 3;    // 1 Layer III
    const int bitrate_index = h >> 12 & 15;
    const int rate_index = h >> 10 & 3;
    const int padding = h >> 9 & 1;
    // Version 1 is reserved, bit rate indexes 0 and 15 map to 0 in the tables, and rate index 3 is
    // reserved.
    if (version == 1 || layer != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) {
      fail("not a Layer III frame header" + where);
    }
    const int shift = version == 3 ? 0 : version == 2 ? 1 : 2;  // MPEG-2 halves the rate, 2.5 quarters it
    const int rate = kRatesV1[rate_index] >> shift;
    const int kbps = version == 3 ? kBitratesV1[bitrate_index] : kBitratesV2[bitrate_index];
    // Integer division drops the fraction: MPEG-1 at 128 kbit/s and 44100 Hz gives 144 * 128000 /
    // 44100 = 417, or 418 with padding.
    const int length = (version == 3 ? 144 : 72) * kbps * 1000 / rate + padding;
    // A frame running past the end of the bytes is refused instead of being counted.
    if (bytes.size() - at < static_cast<std::size_t>(length)) fail("truncated frame" + where);
    at += static_cast<std::size_t>(length);
    ++count;
  }
  return count;
}

}  // namespace pelkin::make
