/*
 * Wraps already encoded MP3 frames in a DefineSound tag, after checking that the movie's rate is
 * one of the three allowed and matches the encoder's rate and channel count.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "media/make/movies_parts.h"

namespace pelkin::make {

swf::DefineSound mp3_sound(std::uint16_t id, const Mp3& mp3, int rate, int channels) {
  std::uint8_t rate_code = 0;
  switch (rate) {
    case 11025: rate_code = 1; break;
    case 22050: rate_code = 2; break;
    case 44100: rate_code = 3; break;
    default: throw std::invalid_argument("no MP3 sound rate of " + std::to_string(rate) + " Hz in a movie");
  }
  // An MP3 with no frames skips the match check, so any rate and channel count pass.
  if (!mp3.frames.empty() && (mp3.rate != rate || mp3.channels != channels)) {
    throw std::invalid_argument("sound " + std::to_string(id) + ": the MP3 is " + std::to_string(mp3.rate) +
                                " Hz, " + std::to_string(mp3.channels) + " channels; the movie needs " +
                                std::to_string(rate) + " Hz, " + std::to_string(channels));
  }
  swf::DefineSound sound;
  sound.id = id;
  sound.format = swf::SoundFormat::Mp3;
  sound.rate_code = rate_code;
  sound.is_16_bit = true;
  sound.is_stereo = channels == 2;
  // The sample count is taken from the Mp3 as given, not counted from the frames.
  sound.sample_count = mp3.sample_count;
  // SeekSamples 0, then the frames.
  sound.data.assign(2 + mp3.frames.size(), 0);
  std::copy(mp3.frames.begin(), mp3.frames.end(), sound.data.begin() + 2);
  return sound;
}

}  // namespace pelkin::make
