#pragma once
// Start-up work done side by side with the window system's start-up. One thread checks the fonts
// and lays out and draws the start-up screen's captions once, loading their font files, shaping
// data and glyphs; one thread decodes each of its movies; one fills the caches that are not made
// for several threads (the players' stored states, the icon, pictures and pointers). What they
// make stays in the process-wide caches, where the screen's build and first compose find it. The
// first frame is still built and composed whole on the user-interface thread, after every thread
// has finished.

#include <future>
#include <vector>

namespace pelkin::app {

class StartupWork {
 public:
  StartupWork();   // starts the threads
  ~StartupWork();  // waits for them

  // Waits for every thread; rethrows runtime::RuntimeError when no CJK font is installed. Only
  // after it returns may this thread use fonts or the caches above.
  void finish();

 private:
  std::future<void> m_fonts;
  std::vector<std::future<void>> m_media;
};

}  // namespace pelkin::app
