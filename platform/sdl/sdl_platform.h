#pragma once
// The SDL backend: one borderless window covering the whole display, mouse and keyboard input,
// the mouse pointer, the window icon and audio output. With no audio device the program runs
// silent. Signals that ask the program to end arrive as close requests (quit_signals.h); a display
// lost while it runs ends the program with one line (x11_errors.h). SDL is known to nothing
// outside this folder.

#include <memory>
#include <string>

#include "runtime/platform.h"

namespace pelkin::platform {

class SdlPlatform : public runtime::Platform {
 public:
  // SDL's first step, which connects to the session bus and, when none runs, may start a helper
  // process to find one. To be taken before the program starts other threads: a process that
  // forks while other threads allocate memory is not safe under the sanitizers.
  static void begin();

  // Throws std::runtime_error with SDL's reason when no display can be opened.
  SdlPlatform();
  ~SdlPlatform() override;

  runtime::SizePx display_size() override;
  runtime::Time now() override;
  std::optional<runtime::Event> wait_event(std::optional<runtime::Time> deadline) override;
  runtime::FrameTarget frame_target(runtime::SizePx size) override;
  void present(std::span<const runtime::RectPx> changed) override;
  void set_pointer(const runtime::Cursor* cursor) override;
  void set_icon(const runtime::PixelImage& icon) override;
  // Taken when the window is made, at the first frame: the choice of the first screen shown.
  void set_taskbar_button(bool shown) override;
  runtime::AudioSink& audio() override;
  bool interactive() const override { return true; }

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};

}  // namespace pelkin::platform
