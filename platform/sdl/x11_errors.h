#pragma once
// When the window system fails the program — the connection to the X server breaks (the server
// ended, or another client killed ours), or the server reports an error in a request, as when
// another client destroyed the window — Xlib's own handlers print their raw text and exit. These
// print one line of the program's own, naming the display, and end it with status 1: a lost
// display is no clean end, and nothing more can be shown or asked.

namespace pelkin::platform {

// Process-wide; call once the X11 video driver is running (SDL installs handlers of its own while
// it starts, and passes errors it does not expect on to the handler it found).
void install_x11_error_handlers();

}  // namespace pelkin::platform
