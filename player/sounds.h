#pragma once
// The event sounds of a movie: MP3 sounds decoded as they play, uncompressed ones as samples.

#include <memory>
#include <string>

#include "formats/swf/types.h"
#include "runtime/audio.h"

namespace pelkin::player {

// The sound a DefineSound holds, named `name`. An MP3 sound keeps its bytes and each playing opens
// a decoder over them; its two-byte SeekSamples field counts samples dropped from the start. Its
// first frame is decoded and its frame headers scanned here, for its rate, channels and length.
// Uncompressed sounds are held as samples. Throws formats::FormatError naming the sound for data
// that cannot be decoded or a format this player does not play.
std::shared_ptr<const runtime::Sound> load_sound(swf::DefineSound sound, std::string name);

}  // namespace pelkin::player
