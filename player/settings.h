#pragma once
// The stored settings a player acts on, taken from its stored state.

#include <optional>

#include "formats/player_state.h"
#include "formats/swf/types.h"
#include "player/draw.h"
#include "player/fit.h"

namespace pelkin::player {

// When pictures (bitmap fills) are smoothed.
enum class PictureSmoothing { Never, WhileStill, Always };

// The drawing quality the Quality setting names.
struct Quality {
  bool antialias = true;
  PictureSmoothing pictures = PictureSmoothing::WhileStill;
  // The drawing for a movie whose timeline stands still (`still`) or moves on.
  DrawQuality drawing(bool still) const;
};

struct PlayerSettings {
  bool play = true;
  bool loop = true;
  ScaleMode scale = ScaleMode::ShowAll;
  Alignment align;
  std::optional<swf::Rgb> background;  // in place of the movie's own
  Quality quality;
};

// Throws runtime::RuntimeError for a background colour that is not six hexadecimal digits.
PlayerSettings settings_from(const formats::PlayerState& state);

// "000002" (or "#000002") as red 0, green 0, blue 2; std::nullopt for an empty text or bad digits.
std::optional<swf::Rgb> parse_colour(std::string_view text);

}  // namespace pelkin::player
