#pragma once
// The X connection under an SDL window, for a wait that sleeps in poll(2) until the window system
// has something to read, and pumps SDL's events only then.

#include <optional>

struct SDL_Window;

namespace pelkin::platform {

class X11Connection {
 public:
  // The connection when `window` lies on an X server; nothing on any other window system (or
  // without a window).
  static std::optional<X11Connection> of(SDL_Window* window);

  int fd() const { return m_fd; }
  // Whether there are events to pump: Xlib reads what the connection holds without waiting and
  // counts the events it has (among them those the server sent with a reply Xlib waited for).
  bool has_events() const;
  // The same without reading: only the events Xlib has already read. What is still in the
  // connection makes it readable, which a poll on fd() sees.
  bool has_read_events() const;
  // Sends the requests Xlib holds back, so that a sleep does not keep them from the server; asks
  // nothing when none was made since they were last sent.
  void flush();
  // Notes that every request made so far has been sent (SDL's pump and its present send them).
  void sent();

 private:
  X11Connection(void* display, int fd) : m_display(display), m_fd(fd) {}
  void* m_display;  // the Xlib Display
  int m_fd;
  unsigned long m_next_unsent = 0;  // the serial number of the first request not known to be sent
};

}  // namespace pelkin::platform
