#pragma once
// The signals that ask a program to end — SIGINT (Ctrl+C), SIGTERM and SIGHUP (the terminal that
// started it closed) — become a close request (SDL_QUIT) in the event queue, so the program ends
// as when its window is closed; wake_fd() then turns readable, to wake a wait that sleeps on file
// descriptors rather than in SDL. A signal that was ignored when the program started stays ignored
// (as under nohup); every other signal keeps its disposition.

#include <thread>

namespace pelkin::platform {

class QuitSignals {
 public:
  // Needs SDL's event queue; throws std::runtime_error when the wake-up pipe cannot be made.
  QuitSignals();
  // Gives the signals back their dispositions from before.
  ~QuitSignals();

  // Readable (an eventfd) once a close request was queued; a wait that woke on it reads it empty.
  int wake_fd() const { return m_wake; }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  void forward();

  int m_read = -1;
  int m_write = -1;
  int m_wake = -1;
  std::thread m_forwarder;
};

}  // namespace pelkin::platform
