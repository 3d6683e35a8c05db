/*
 * Turns a player's stored state into PlayerSettings: play and loop are copied, scale and alignment
 * parsed, the Quality word mapped to antialiasing and picture smoothing, and an optional
 * background colour read from hex.
 */
#include "player/settings.h"

#include <cctype>
#include <string>

#include "runtime/error.h"

namespace pelkin::player {
namespace {

// ASCII case-insensitive equality; the unsigned char cast keeps tolower defined for bytes above
// 127.
bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Any other text, the empty one included, gets the High setting.
Quality quality_from(std::string_view text) {
  if (same_word(text, "Low") || same_word(text, "AutoLow")) return {false, PictureSmoothing::Never};
  if (same_word(text, "Medium")) return {true, PictureSmoothing::Never};
  if (same_word(text, "Best")) return {true, PictureSmoothing::Always};
  // High and AutoHigh: a playing movie's pictures go unsmoothed, which also keeps its frames cheap.
  return {true, PictureSmoothing::WhileStill};
}

}  // namespace

// Example: WhileStill smooths only when still is true; Always smooths even while the timeline
// moves.
DrawQuality Quality::drawing(bool still) const {
  const bool smooth =
      pictures == PictureSmoothing::Always || (pictures == PictureSmoothing::WhileStill && still);
  return {antialias, smooth};
}

std::optional<swf::Rgb> parse_colour(std::string_view text) {
  // The '#' is optional; exactly six hex digits must remain, one pair per channel: "#0A1bFF" gives
  // 10, 27, 255.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int values[3];
  for (int i = 0; i < 3; ++i) {
    values[i] = 0;
    for (char c : text.substr(2 * i, 2)) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      values[i] = values[i] * 16 +
                  (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
  }
  return swf::Rgb{std::uint8_t(values[0]), std::uint8_t(values[1]), std::uint8_t(values[2])};
}

PlayerSettings settings_from(const formats::PlayerState& state) {
  PlayerSettings settings;
  settings.play = state.play;
  settings.loop = state.loop;
  settings.scale = parse_scale_mode(state.scale);
  settings.align = parse_alignment(state.salign);
  settings.quality = quality_from(state.quality);
  // An empty BGColor keeps the movie's own background; a non-empty one that fails to parse throws
  // rather than being ignored.
  if (!state.bgcolor.empty()) {
    settings.background = parse_colour(state.bgcolor);
    if (!settings.background) {
      throw runtime::RuntimeError("movie player: BGColor \"" + state.bgcolor +
                                  "\" is not six hexadecimal digits for red, green and blue");
    }
  }
  return settings;
}

}  // namespace pelkin::player
