#pragma once
// The state of a push button under the mouse, and the sound slot each change sounds:
// idle -> over (roll-over), over -> idle (roll-out), over -> down (press), down -> over (release).
// A button pressed and then left shows its up look until the pointer comes back or the press ends.

#include <optional>

namespace pelkin::player {

enum class ButtonLook { Up, Over, Down };

// Slots of the button's sounds, in the order the file gives them.
enum class SoundSlot { RollOut = 0, RollOver = 1, Press = 2, Release = 3 };

class ButtonState {
 public:
  ButtonLook look() const;

  // Each returns the slot whose sound the change sounds, if any.
  std::optional<SoundSlot> pointer(bool over);  // the pointer is (or is not) over the hit area
  std::optional<SoundSlot> press();             // the mouse button goes down
  std::optional<SoundSlot> release();           // the mouse button comes up
  std::optional<SoundSlot> leave();             // the pointer left the player

 private:
  enum class State { Idle, Over, Down, DownOutside };
  State state_ = State::Idle;
};

}  // namespace pelkin::player
