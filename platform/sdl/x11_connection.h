#pragma once
// The X connection under an SDL window, for a wait that sleeps in poll(2) until the window system
// has something to read.

struct SDL_Window;

namespace pelkin::platform {

// The connection's file descriptor when `window` lies on an X server; -1 on any other window
// system (or without a window).
int x11_connection_fd(SDL_Window* window);

}  // namespace pelkin::platform
