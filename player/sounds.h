#pragma once
// Event sounds of a movie decoded to 16-bit samples.

#include <memory>
#include <string>

#include "formats/swf/types.h"
#include "runtime/audio.h"

namespace pelkin::player {

// MP3 (after its two-byte SeekSamples field, whose count of samples is then dropped from the
// start) and uncompressed sounds. The sound is named `name`. Throws formats::FormatError naming the
// sound for data that cannot be decoded or a format this player does not play.
std::shared_ptr<const runtime::Sound> decode_sound(const swf::DefineSound& sound, std::string name);

// The same, decoded in the background when the sound is long (the song), so that a movie is ready
// to play before its sound is.
runtime::SoundRef decode_sound_soon(const swf::DefineSound& sound, std::string name);

}  // namespace pelkin::player
