#pragma once
// The movie player's stored state: the bytes a player record carries, from which the player
// takes its movie and its 16 settings. Little-endian:
//   "fUfU", u32 movie length, the SWF bytes, u32 version (0x300), i32 _cx, i32 _cy (HIMETRIC),
//   then 16 typed values: u16 type (8 text, 11 boolean), then for a text a u32 byte count that
//   includes a two-byte terminator, the UTF-16LE characters and the terminator; for a boolean an
//   i16, -1 True, 0 False.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelkin::formats {

struct PlayerState {
  std::vector<std::uint8_t> movie;  // the SWF file
  std::uint32_t version = 0x300;
  std::int32_t extent_cx = 0;  // HIMETRIC
  std::int32_t extent_cy = 0;
  // The 16 settings in stored order. Texts are UTF-8 here, UTF-16LE when stored.
  std::string flash_vars;
  std::string movie_url;  // the `Movie` setting
  std::string src;
  std::string wmode = "Window";
  bool play = true;
  bool loop = true;
  std::string quality = "High";
  std::string salign;
  bool menu = true;
  std::string base;
  std::string allow_script_access = "always";
  std::string scale = "ShowAll";
  bool device_font = false;
  bool embed_movie = true;
  std::string bgcolor;  // "" or six hex digits RRGGBB
  std::string swremote;

  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

std::vector<std::uint8_t> encode_player_state(const PlayerState& state);

// Throws FormatError naming the field and offset for a malformed blob (bad magic, a length past
// the end, an unknown type code, a missing terminator, bytes left over); never reads out of bounds.
PlayerState decode_player_state(std::span<const std::uint8_t> bytes);

// Twips to HIMETRIC (2540 to 1440 twips), rounded to the nearest whole number: 975 -> 1720.
std::int32_t twips_to_himetric(std::int32_t twips);

}  // namespace pelkin::formats
