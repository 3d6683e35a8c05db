#pragma once
// Where the stage lands in the player's box: the scale modes and alignment of the stored
// settings. "ShowAll" fits the whole stage with its aspect kept; an empty alignment centres it,
// so the margins on two opposite sides are equal.

#include <string_view>

#include "formats/swf/types.h"

namespace pelkin::player {

enum class ScaleMode { ShowAll, NoBorder, ExactFit, NoScale };

// "ShowAll", "NoBorder", "ExactFit", "NoScale" in any case; anything else shows all.
ScaleMode parse_scale_mode(std::string_view text);

// Which box edges the stage keeps to, from the letters L, R, T, B of `SAlign` in any order.
struct Alignment {
  bool left = false, right = false, top = false, bottom = false;
};
Alignment parse_alignment(std::string_view text);

// Box pixel = offset + stage twip * scale (per axis).
struct StageFit {
  double scale_x = 1.0, scale_y = 1.0;    // pixels per stage twip
  double offset_x = 0.0, offset_y = 0.0;  // pixels

  double to_stage_x(double px) const { return (px - offset_x) / scale_x; }
  double to_stage_y(double py) const { return (py - offset_y) / scale_y; }
};

StageFit fit_stage(const swf::Rect& stage, double box_width, double box_height, ScaleMode mode,
                   Alignment align = {});

}  // namespace pelkin::player
