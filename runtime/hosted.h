#pragma once
// The slot through which a screen hosts an outside control (the movie player). The forms layer
// knows only this interface; the program hands it a factory that builds the control from the
// control record's stored state.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "runtime/audio.h"
#include "runtime/time.h"

namespace pelkin::runtime {

// A late-bound property value (only what the screens write: booleans).
using Variant = std::variant<bool, int, std::string_view>;

class HostedControl {
 public:
  virtual ~HostedControl() = default;

  // A property write by name, e.g. ("Playing", true). An unknown name or a value of the wrong
  // type throws RuntimeError.
  virtual void set_property(std::string_view name, const Variant& value) = 0;

  // The container tells whether the control's window is shown (its own Visible flag and its
  // screen's). A hidden control keeps its timeline running but is not drawn; it may leave the
  // clock alone while nothing of it is seen or heard, so the container advances it to the time it
  // is shown again, before it is drawn.
  virtual void set_shown(bool shown) = 0;

  // Clock: play everything due up to `now`; the next time the control wants to be called.
  virtual void advance(Time now) = 0;
  virtual std::optional<Time> next_deadline() const = 0;

  // Drawing: paints the control's whole box, `width` by `height` pixels, with the cairo
  // context's origin at the box's top-left corner. `dirty()` is true when what it would paint
  // changed since the last paint.
  virtual void paint(cairo_t* cr, int width, int height) = 0;
  virtual bool dirty() const = 0;

  // Mouse, in pixels relative to the box's top-left corner. The container calls mouse_move
  // while the pointer is over the box, mouse_leave when it leaves, and mouse_button on a press
  // (down = true) or release over the box.
  virtual void mouse_move(double x, double y) = 0;
  virtual void mouse_leave() = 0;
  virtual void mouse_button(bool down, double x, double y) = 0;
};

// What a hosted control may use of its container.
struct HostServices {
  AudioSink& audio;
  Time now;  // the clock at creation: the control's timeline starts here
};

using HostedFactory = std::function<std::unique_ptr<HostedControl>(
    std::span<const std::uint8_t> stored_state, HostServices services)>;

}  // namespace pelkin::runtime
