#include "platform/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace pelkin::platform {

std::optional<X11Connection> X11Connection::of(SDL_Window* window) {
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) {
    return std::nullopt;
  }
  return X11Connection(info.info.x11.display, ConnectionNumber(info.info.x11.display));
}

bool X11Connection::has_events() const {
  return XEventsQueued(static_cast<Display*>(m_display), QueuedAfterReading) > 0;
}

bool X11Connection::has_read_events() const {
  return XEventsQueued(static_cast<Display*>(m_display), QueuedAlready) > 0;
}

// Xlib's flush also reads what the server sent, which costs a few system calls: the request
// serial number tells whether there is anything to send at all.
void X11Connection::flush() {
  if (XNextRequest(static_cast<Display*>(m_display)) == m_next_unsent) return;
  XFlush(static_cast<Display*>(m_display));
  sent();
}

void X11Connection::sent() { m_next_unsent = XNextRequest(static_cast<Display*>(m_display)); }

}  // namespace pelkin::platform
