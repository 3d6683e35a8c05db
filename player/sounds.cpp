/*
 * Loads a DefineSound into a runtime::Sound. An MP3 sound keeps its bytes in one shared buffer,
 * takes its rate, channels and length from the MP3 data, and opens a fresh Mp3SoundStream for each
 * playing, which drops the SeekSamples count of samples first. Raw 8- and 16-bit data is widened
 * to signed 16-bit samples and passed to sampled_sound. A FormatError from the decoder is thrown
 * again with the sound's id in front.
 */
#include "player/sounds.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "formats/error.h"
#include "formats/mp3.h"

namespace pelkin::player {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string describe(const swf::DefineSound& sound) { return "DefineSound " + std::to_string(sound.id); }

// The MP3 frames after the SeekSamples field.
std::span<const std::uint8_t> mp3_frames(const Bytes& data) { return std::span(data).subspan(2); }

// One playing of an MP3 sound: a decoder over the shared bytes, the first `skip` frames dropped.
class Mp3SoundStream final : public runtime::SoundStream {
 public:
  Mp3SoundStream(std::shared_ptr<const Bytes> data, std::size_t skip)
      : m_data(std::move(data)), m_decoder(mp3_frames(*m_data)) {
    // Room for one MP3 frame of 1152 samples in stereo. Each pass asks for at most that many
    // samples per channel, so a mono sound drops up to 2304 per pass.
    std::array<std::int16_t, 2 * 1152> dropped;
    const std::size_t channels = static_cast<std::size_t>(m_decoder.channels());
    while (skip > 0) {
      // `want` and `got` count samples per channel, not int16 values. For example, skip 3000 in
      // stereo reads 1152, 1152 and then 696.
      const std::size_t want = std::min(skip, dropped.size() / channels);
      const std::size_t got = m_decoder.read(std::span(dropped).first(want * channels));
      // Once the decoder runs dry, the loop stops. A skip longer than the sound then leaves an
      // empty stream, and the loop does not spin on reads that return zero.
      if (got < want) break;
      skip -= got;
    }
  }

  std::size_t read(std::span<std::int16_t> out) override { return m_decoder.read(out); }

 private:
  std::shared_ptr<const Bytes> m_data;  // before the decoder, which reads it
  formats::Mp3Stream m_decoder;
};

std::shared_ptr<const runtime::Sound> load_mp3(swf::DefineSound&& sound, std::string name, int rate,
                                               int channels) {
  if (sound.data.size() < 2) throw formats::FormatError(describe(sound) + ": no SeekSamples field");
  if (sound.data.size() == 2) return runtime::sampled_sound(std::move(name), rate, channels, {});  // silent
  // The field is read as a little-endian signed 16-bit count, so bytes 0x40 0x02 give 576. A
  // negative count drops nothing.
  const int seek = static_cast<std::int16_t>(sound.data[0] | sound.data[1] << 8);
  const std::size_t skip = seek > 0 ? static_cast<std::size_t>(seek) : 0;
  // The bytes move into a shared buffer. The metadata decoder below and every stream opened later
  // read from this one buffer.
  auto data = std::make_shared<const Bytes>(std::move(sound.data));
  auto out = std::make_shared<runtime::Sound>();
  out->name = std::move(name);
  try {
    // Rate and channels come from the first decoded frame, not from the DefineSound header fields
    // passed in.
    const formats::Mp3Stream first(mp3_frames(*data));
    out->rate = first.rate();
    out->channels = first.channels();
    const std::size_t length = formats::mp3_length(mp3_frames(*data));
    // The SeekSamples count is taken off the length and clamped at zero. A length of 1000 with
    // skip 1500 gives 0 frames.
    out->frames = length - std::min(length, skip);
  } catch (const formats::FormatError& e) {
    throw formats::FormatError(describe(sound) + ": " + e.what());
  }
  // Each call builds an independent stream with its own decoder over the shared bytes, so playings
  // do not disturb each other.
  out->open = [data, skip] { return std::make_unique<Mp3SoundStream>(data, skip); };
  return out;
}

// Converts raw data to signed 16-bit samples. 16-bit data is read as little-endian pairs, and an
// odd trailing byte is dropped. 8-bit data is unsigned around 128 and is shifted into the high
// byte, so 0 gives -32768, 128 gives 0 and 255 gives 32512.
std::vector<std::int16_t> raw_samples(const swf::DefineSound& sound) {
  const Bytes& data = sound.data;
  std::vector<std::int16_t> samples;
  if (sound.is_16_bit) {
    samples.resize(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
  } else {
    samples.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
      samples[i] = static_cast<std::int16_t>((data[i] - 128) << 8);
    }
  }
  return samples;
}

}  // namespace

// Formats other than MP3 and the two raw formats throw. The rate is looked up from the header's
// rate code.
std::shared_ptr<const runtime::Sound> load_sound(swf::DefineSound sound, std::string name) {
  const int rate = swf::sound_rate_hz(sound.rate_code);
  const int channels = sound.is_stereo ? 2 : 1;
  switch (sound.format) {
    case swf::SoundFormat::Mp3:
      return load_mp3(std::move(sound), std::move(name), rate, channels);
    case swf::SoundFormat::RawLittleEndian:
    case swf::SoundFormat::RawNativeEndian:  // written on little-endian machines in practice
      return runtime::sampled_sound(std::move(name), rate, channels, raw_samples(sound));
    default:
      throw formats::FormatError(describe(sound) + ": sound format " +
                                 std::to_string(static_cast<int>(sound.format)) + " is not played");
  }
}

}  // namespace pelkin::player
