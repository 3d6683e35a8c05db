/*
 * Keeps a frame counter whose deadlines are computed from `base_`, the moment playing last
 * started, and `steps_`, the number of frames entered since then. `advance` works out how many
 * steps are due at a time, skips whole loops when it is far behind, and then enters the rest one
 * by one. `next_deadline` and `next_deadline_of` look ahead from the same `base_` and `steps_`.
 * `set_playing(true)` restarts both, so time spent stopped is not caught up.
 */
#include "player/timeline.h"

#include <algorithm>

namespace pelkin::player {

// The frame count is clamped to at least 1, so the modulo operations on `frame_count_` never
// divide by zero.
Timeline::Timeline(int frame_count, std::uint16_t frame_rate, bool loop, bool playing, runtime::Time now)
    : frame_count_(std::max(1, frame_count)),
      frame_rate_(frame_rate),
      loop_(loop),
      playing_(playing),
      base_(now) {}

void Timeline::set_playing(bool playing, runtime::Time now) {
  // Stopping keeps `base_` and `steps_`. They only matter again after a restart resets them.
  if (playing == playing_) return;
  playing_ = playing;
  if (playing_) {
    base_ = now;
    steps_ = 0;
  }
}

// The moment of the step-th frame after base_: base_ + step * 256 / frame_rate seconds, rounded
// up to the nanosecond, so a frame is never entered before its time.
runtime::Time Timeline::deadline(std::int64_t step) const {
  // The rate is 8.8 fixed point, so one step lasts 256 / frame_rate seconds. At 12 fps (3072),
  // step 1 is 256e9 / 3072 = 83,333,333.3 ns, rounded up to 83,333,334. The 128-bit product keeps
  // large step counts from overflowing.
  const __int128 numerator = static_cast<__int128>(step) * 256'000'000'000;
  const __int128 ns = (numerator + frame_rate_ - 1) / frame_rate_;
  return base_ + runtime::Time(static_cast<std::int64_t>(ns));
}

std::vector<int> Timeline::advance(runtime::Time now) {
  std::vector<int> entered;
  if (!moves() || now < deadline(steps_ + 1)) return entered;
  // The last step due at `now`.
  const __int128 elapsed = (now - base_).count();
  // A floor estimate that the two loops below correct against `deadline`'s upward rounding. The
  // result is the last step whose deadline is at or before `now`, and never less than `steps_`.
  std::int64_t due = static_cast<std::int64_t>(elapsed * frame_rate_ / 256'000'000'000);
  while (deadline(due + 1) <= now) ++due;
  while (due > steps_ && deadline(due) > now) --due;
  std::int64_t pending = due - steps_;
  // When more than one loop is pending, only the last `frame_count_` steps are entered. For
  // example, with 10 frames and 25 pending, 15 are skipped, which moves `frame_` on by 15 mod 10 =
  // 5, and 10 are entered.
  if (loop_ && pending > frame_count_) {
    const std::int64_t skipped = pending - frame_count_;
    frame_ = static_cast<int>((frame_ + skipped) % frame_count_);
    steps_ += skipped;
    pending = frame_count_;
  }
  // Checking `playing_` ends the run when a movie that does not loop reaches its last frame. The
  // steps still pending are dropped.
  for (; pending > 0 && playing_; --pending) {
    ++steps_;
    frame_ = frame_ + 1 < frame_count_ ? frame_ + 1 : 0;
    entered.push_back(frame_);
    if (!loop_ && frame_ == frame_count_ - 1) playing_ = false;  // held on the last frame
  }
  return entered;
}

std::optional<runtime::Time> Timeline::next_deadline() const {
  if (!moves()) return std::nullopt;
  return deadline(steps_ + 1);
}

std::optional<runtime::Time> Timeline::next_deadline_of(const std::vector<bool>& wanted) const {
  if (!moves()) return std::nullopt;
  // At most one whole loop is looked at, since every frame has come by then. Step counts continue
  // from `steps_`, so the deadlines agree with `advance`.
  for (int step = 1; step <= frame_count_; ++step) {
    const int frame = (frame_ + step) % frame_count_;
    if (static_cast<std::size_t>(frame) < wanted.size() && wanted[frame]) return deadline(steps_ + step);
    if (!loop_ && frame == frame_count_ - 1) break;  // it stops there
  }
  return std::nullopt;
}

}  // namespace pelkin::player
