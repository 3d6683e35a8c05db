/*
 * Moves a push button between idle, over, down and pressed-but-outside as pointer, press, release
 * and leave report mouse events. Each call updates state_ and returns the sound slot that the
 * change sounds, if any. look maps the state to the drawn look.
 */
#include "player/button_state.h"

namespace pelkin::player {

// Idle and DownOutside both show the up look.
ButtonLook ButtonState::look() const {
  switch (state_) {
    case State::Over:
      return ButtonLook::Over;
    case State::Down:
      return ButtonLook::Down;
    default:
      return ButtonLook::Up;
  }
}

std::optional<SoundSlot> ButtonState::pointer(bool over) {
  switch (state_) {
    case State::Idle:
      if (!over) return std::nullopt;
      state_ = State::Over;
      return SoundSlot::RollOver;
    case State::Over:
      if (over) return std::nullopt;
      state_ = State::Idle;
      return SoundSlot::RollOut;
    case State::Down:
      // Leaving the hit area during a press keeps the press, silently, as DownOutside.
      if (!over) state_ = State::DownOutside;
      return std::nullopt;
    case State::DownOutside:
      if (over) state_ = State::Down;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SoundSlot> ButtonState::press() {
  if (state_ != State::Over) return std::nullopt;
  state_ = State::Down;
  return SoundSlot::Press;
}

std::optional<SoundSlot> ButtonState::release() {
  if (state_ == State::Down) {
    state_ = State::Over;
    return SoundSlot::Release;
  }
  // A release outside the hit area ends the press with no Release sound.
  if (state_ == State::DownOutside) state_ = State::Idle;
  return std::nullopt;
}

std::optional<SoundSlot> ButtonState::leave() {
  // The release of a press that leaves the player is never seen here, so the press ends too.
  const bool was_over = state_ == State::Over;
  state_ = State::Idle;
  return was_over ? std::optional(SoundSlot::RollOut) : std::nullopt;
}

}  // namespace pelkin::player
