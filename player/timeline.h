#pragma once
// The frame clock of a player. While it plays, the n-th frame after the moment it started is
// entered at start + n / fps exactly (deadlines are computed from the start, so no error adds
// up), wrapping to the first frame after the last when it loops and stopping on the last frame
// otherwise. A movie of one frame never enters a frame again.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/time.h"

namespace pelkin::player {

class Timeline {
 public:
  // `frame_rate` is 8.8 fixed point (12 fps = 0x0C00). The first frame counts as entered at `now`.
  Timeline(int frame_count, std::uint16_t frame_rate, bool loop, bool playing, runtime::Time now);

  int frame() const { return frame_; }  // 0-based
  bool playing() const { return playing_; }
  // Whether it goes on to other frames: playing, with more than one frame and a frame rate.
  bool moves() const { return playing_ && frame_count_ > 1 && frame_rate_ > 0; }

  // Starting counts the next frame from `now`; starting while playing or stopping while stopped
  // changes nothing.
  void set_playing(bool playing, runtime::Time now);

  // Enters every frame due up to `now`; returns them in order. When the clock has run ahead by
  // more than a whole loop, the loops in between are passed over without entering their frames.
  std::vector<int> advance(runtime::Time now);

  std::optional<runtime::Time> next_deadline() const;
  // When the first of the coming frames for which `wanted` (one flag per frame, 0-based) is set
  // will be entered, as it plays on from here; nothing when none of them comes.
  std::optional<runtime::Time> next_deadline_of(const std::vector<bool>& wanted) const;

 private:
  runtime::Time deadline(std::int64_t step) const;

  int frame_count_;
  std::uint16_t frame_rate_;
  bool loop_;
  bool playing_;
  int frame_ = 0;
  runtime::Time base_;      // when playing (re)started
  std::int64_t steps_ = 0;  // frames entered since base_
};

}  // namespace pelkin::player
