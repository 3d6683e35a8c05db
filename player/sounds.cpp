#include "player/sounds.h"

#include <algorithm>
#include <future>
#include <span>

#include "formats/error.h"
#include "formats/mp3.h"

namespace pelkin::player {
namespace {

std::string describe(const swf::DefineSound& sound) { return "DefineSound " + std::to_string(sound.id); }

void decode_mp3_data(const swf::DefineSound& sound, runtime::Sound& out) {
  if (sound.data.size() < 2) throw formats::FormatError(describe(sound) + ": no SeekSamples field");
  const int seek = static_cast<std::int16_t>(sound.data[0] | sound.data[1] << 8);
  const std::span<const std::uint8_t> frames(sound.data.data() + 2, sound.data.size() - 2);
  if (frames.empty()) return;  // a sound without frames is silent
  formats::DecodedAudio audio;
  try {
    audio = formats::decode_mp3(frames);
  } catch (const formats::FormatError& e) {
    throw formats::FormatError(describe(sound) + ": " + e.what());
  }
  out.rate = audio.rate;
  out.channels = audio.channels;
  out.samples = std::move(audio.samples);
  if (seek > 0) {
    const std::size_t skip = std::min(out.samples.size(), std::size_t(seek) * out.channels);
    out.samples.erase(out.samples.begin(), out.samples.begin() + skip);
  }
}

void copy_raw_data(const swf::DefineSound& sound, runtime::Sound& out) {
  const std::vector<std::uint8_t>& data = sound.data;
  if (sound.is_16_bit) {
    out.samples.resize(data.size() / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
      out.samples[i] = static_cast<std::int16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
  } else {
    out.samples.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
      out.samples[i] = static_cast<std::int16_t>((data[i] - 128) << 8);
  }
  out.samples.resize(out.samples.size() - out.samples.size() % out.channels);
}

}  // namespace

std::shared_ptr<const runtime::Sound> decode_sound(const swf::DefineSound& sound, std::string name) {
  auto out = std::make_shared<runtime::Sound>();
  out->name = std::move(name);
  out->rate = swf::sound_rate_hz(sound.rate_code);
  out->channels = sound.is_stereo ? 2 : 1;
  switch (sound.format) {
    case swf::SoundFormat::Mp3:
      decode_mp3_data(sound, *out);
      break;
    case swf::SoundFormat::RawLittleEndian:
    case swf::SoundFormat::RawNativeEndian:  // written on little-endian machines in practice
      copy_raw_data(sound, *out);
      break;
    default:
      throw formats::FormatError(describe(sound) + ": sound format " +
                                 std::to_string(static_cast<int>(sound.format)) + " is not played");
  }
  return out;
}

runtime::SoundRef decode_sound_soon(const swf::DefineSound& sound, std::string name) {
  // About ten seconds of MP3 at 128 kbit/s: shorter sounds are decoded at once.
  constexpr std::size_t kLongSound = 160 * 1024;
  if (sound.format != swf::SoundFormat::Mp3 || sound.data.size() < kLongSound) {
    return decode_sound(sound, std::move(name));
  }
  return runtime::SoundRef(std::async(std::launch::async, [sound, name = std::move(name)]() mutable {
                             return decode_sound(sound, std::move(name));
                           }).share());
}

}  // namespace pelkin::player
