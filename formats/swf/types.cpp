/*
 * Maps tag codes to names for messages, and two-bit rate codes to sample rates in Hz.
 */
#include "formats/swf/types.h"

namespace pelkin::swf {

std::string tag_name(std::uint16_t code) {
  switch (static_cast<TagCode>(code)) {
    case TagCode::End: return "End";
    case TagCode::ShowFrame: return "ShowFrame";
    case TagCode::DefineShape: return "DefineShape";
    case TagCode::DefineBits: return "DefineBits";
    case TagCode::JpegTables: return "JPEGTables";
    case TagCode::SetBackgroundColor: return "SetBackgroundColor";
    case TagCode::DefineSound: return "DefineSound";
    case TagCode::StartSound: return "StartSound";
    case TagCode::DefineButtonSound: return "DefineButtonSound";
    case TagCode::DefineBitsLossless: return "DefineBitsLossless";
    case TagCode::PlaceObject2: return "PlaceObject2";
    case TagCode::DefineButton2: return "DefineButton2";
    case TagCode::DefineBitsLossless2: return "DefineBitsLossless2";
    case TagCode::SoundStreamHead2: return "SoundStreamHead2";
  }
  // Any code outside TagCode falls out of the switch to this numeric form.
  return "Tag " + std::to_string(code);
}

int sound_rate_hz(std::uint8_t rate_code) {
  // Only the low two bits count, so a code of 7 gives 44100 Hz.
  switch (rate_code & 3) {
    case 0: return 5512;
    case 1: return 11025;
    case 2: return 22050;
    default: return 44100;
  }
}

}  // namespace pelkin::swf
