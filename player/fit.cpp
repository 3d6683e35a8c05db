/*
 * Reads the stored scale mode and alignment words, and computes the per-axis scale and offset that
 * put the stage's twips into the player's box. fit_stage picks the scales from the mode, then
 * place gives each axis its margin from the alignment.
 */
#include "player/fit.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pelkin::player {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The offset along one axis for a stage `extent` pixels long in a box `room` pixels long.
double place(double room, double extent, bool to_start, bool to_end) {
  // One edge alone keeps the stage to that edge; neither edge or both centres it. Example: room
  // 800 and extent 600 centred gives 100.
  if (to_start && !to_end) return 0.0;
  if (to_end && !to_start) return room - extent;
  return (room - extent) / 2.0;
}

}  // namespace

ScaleMode parse_scale_mode(std::string_view text) {
  const std::string mode = lower(text);
  if (mode == "noborder") return ScaleMode::NoBorder;
  if (mode == "exactfit") return ScaleMode::ExactFit;
  if (mode == "noscale") return ScaleMode::NoScale;
  return ScaleMode::ShowAll;
}

Alignment parse_alignment(std::string_view text) {
  Alignment align;
  for (char c : lower(text)) {
    // Other letters are ignored: "LT" sets left and top.
    align.left |= c == 'l';
    align.right |= c == 'r';
    align.top |= c == 't';
    align.bottom |= c == 'b';
  }
  return align;
}

StageFit fit_stage(const swf::Rect& stage, double box_width, double box_height, ScaleMode mode,
                   Alignment align) {
  // At least one twip, so an empty or inverted stage rectangle cannot divide by zero.
  const double stage_width = std::max(1, stage.x_max - stage.x_min);
  const double stage_height = std::max(1, stage.y_max - stage.y_min);
  const double across = box_width / stage_width;
  const double down = box_height / stage_height;
  StageFit fit;
  switch (mode) {
    case ScaleMode::ShowAll:
      // Example: an 11,000 by 8,000 twip stage in a 1100 by 600 box gives across 0.1 and down
      // 0.075. ShowAll takes 0.075, so the stage is 825 pixels wide and sits 137.5 pixels from the
      // left.
      fit.scale_x = fit.scale_y = std::min(across, down);
      break;
    case ScaleMode::NoBorder:
      // In the same example NoBorder takes 0.1, so the stage is 800 pixels tall, and centring
      // gives offset −100.
      fit.scale_x = fit.scale_y = std::max(across, down);
      break;
    case ScaleMode::ExactFit:
      fit.scale_x = across;
      fit.scale_y = down;
      break;
    case ScaleMode::NoScale:
      fit.scale_x = fit.scale_y = 1.0 / 20.0;  // one stage pixel to a box pixel
      break;
  }
  fit.offset_x =
      place(box_width, stage_width * fit.scale_x, align.left, align.right) - stage.x_min * fit.scale_x;
  fit.offset_y =
      place(box_height, stage_height * fit.scale_y, align.top, align.bottom) - stage.y_min * fit.scale_y;
  return fit;
}

}  // namespace pelkin::player
