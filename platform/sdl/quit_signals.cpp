#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pelkin::platform {
namespace {

constexpr std::array kQuitSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr char kQuit = 'q';
constexpr char kStop = 's';

// The write end of the pipe, for the handler. A handler may only do what is async-signal-safe:
// it writes one byte (keeping errno for the code it interrupted), and a thread of ours turns the
// byte into an event, which also wakes the loop out of its wait.
volatile sig_atomic_t g_pipe = -1;
struct sigaction g_before[kQuitSignals.size()];
bool g_taken[kQuitSignals.size()] = {};

void on_signal(int) {
  const int saved = errno;
  const int fd = g_pipe;
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t n = write(fd, &kQuit, 1);
  }
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("cannot watch for quit signals: ") + std::strerror(errno));
  }
  m_read = fds[0];
  m_write = fds[1];
  m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_wake < 0) {
    const int error = errno;
    close(m_read);
    close(m_write);
    throw std::runtime_error(std::string("cannot watch for quit signals: ") + std::strerror(error));
  }
  // A flood of signals must not block the handler on a full pipe: the bytes beyond are dropped.
  fcntl(m_write, F_SETFL, O_NONBLOCK);
  g_pipe = m_write;
  m_forwarder = std::thread([this] { forward(); });
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    struct sigaction now {};
    sigaction(kQuitSignals[i], nullptr, &now);
    if (now.sa_handler == SIG_IGN) continue;
    struct sigaction ours {};
    ours.sa_handler = on_signal;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    g_taken[i] = sigaction(kQuitSignals[i], &ours, &g_before[i]) == 0;
  }
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
    if (g_taken[i]) sigaction(kQuitSignals[i], &g_before[i], nullptr);
    g_taken[i] = false;
  }
  g_pipe = -1;
  [[maybe_unused]] const ssize_t n = write(m_write, &kStop, 1);
  m_forwarder.join();
  close(m_read);
  close(m_write);
  close(m_wake);
}

void QuitSignals::forward() {
  for (;;) {
    char c = 0;
    const ssize_t n = read(m_read, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == kStop) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    eventfd_write(m_wake, 1);
  }
}

}  // namespace pelkin::platform
