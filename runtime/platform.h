#pragma once
// What the forms layer needs of the machine under it: the display, the clock, input events,
// the memory a frame is composed in and presenting what changed in it, the mouse pointer, the
// window icon and audio. platform/sdl implements it on a real display; platform/headless in
// memory for tests.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/audio.h"
#include "runtime/time.h"
#include "runtime/units.h"

namespace pelkin::runtime {

struct SizePx {
  int width = 0;
  int height = 0;
  friend bool operator==(const SizePx&, const SizePx&) = default;
};

// Straight (not premultiplied) 0xAARRGGBB pixels, rows top to bottom.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

struct Cursor {
  PixelImage image;
  int hot_x = 0;
  int hot_y = 0;
};

// Where a frame is composed: memory the backend owns (on a real display, the window's own
// pixels), rows `stride` pixels apart. With `has_alpha` the pixels are premultiplied 0xAARRGGBB
// (cairo's ARGB32), without it 0x??RRGGBB with the top byte unused (cairo's RGB24).
// `generation` changes whenever the memory is new or lost what it held: the next frame is then
// composed whole.
struct FrameTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool has_alpha = true;
  std::uint64_t generation = 0;
};

// One composed frame: the pixels of a FrameTarget, `stride` in pixels.
struct FrameView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
};

enum class Key { Tab, Enter, Space, Escape, Other };

struct MouseMove {
  int x = 0, y = 0;  // display pixels
};
struct MouseButton {
  int x = 0, y = 0;
  bool down = true;
};
struct KeyPress {
  Key key = Key::Other;
  bool shift = false;
};
struct QuitRequest {};

using Event = std::variant<MouseMove, MouseButton, KeyPress, QuitRequest>;

class Platform {
 public:
  virtual ~Platform() = default;

  // The display's size in pixels, read anew at each call.
  virtual SizePx display_size() = 0;
  virtual Time now() = 0;
  // The next input event, or nothing once the clock has reached `deadline` (waits for ever
  // without a deadline).
  virtual std::optional<Event> wait_event(std::optional<Time> deadline) = 0;
  // The memory to compose the next frame in, for a display of `size` (it may be smaller when
  // the window system gives a smaller window); an empty target when there is none to draw in.
  virtual FrameTarget frame_target(SizePx size) = 0;
  // Shows the parts of the target that changed since the last call; each lies inside it.
  virtual void present(std::span<const RectPx> changed) = 0;
  // nullptr: the default arrow.
  virtual void set_pointer(const Cursor* cursor) = 0;
  virtual void set_icon(const PixelImage& icon) = 0;
  // Whether the window has a button on the taskbar (and a place in pagers and task switchers).
  virtual void set_taskbar_button(bool shown) = 0;
  virtual AudioSink& audio() = 0;
  // Whether a person is there to close an error box (false in tests: the error goes to stderr only).
  virtual bool interactive() const = 0;
};

}  // namespace pelkin::runtime
