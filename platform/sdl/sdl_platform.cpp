#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/alsa_messages.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/x11_connection.h"
#include "platform/sdl/x11_errors.h"

namespace pelkin::platform {

using runtime::Time;

struct SdlPlatform::Impl {
  SDL_Window* window = nullptr;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::unique_ptr<QuitSignals> quit_signals;
  std::unique_ptr<SdlAudio> audio;
  std::map<const runtime::Cursor*, SDL_Cursor*> cursors;
  SDL_Cursor* arrow = nullptr;
  runtime::PixelImage pending_icon;
  bool taskbar_button = true;
  // Bumped whenever the window's surface is new.
  std::uint64_t generation = 0;
  // The frame, when the window's surface cannot be drawn in directly.
  std::vector<std::uint32_t> own_frame;
  std::vector<SDL_Rect> rects;  // kept from frame to frame
  // The X connection, looked up once the window is there; nothing on another window system.
  std::optional<X11Connection> x11;
  bool x11_looked_up = false;
  // When SDL last read the window system's events; SDL also keeps the screen saver away then.
  Time last_pump{};

  std::optional<runtime::Event> take(const SDL_Event& e);
  bool sleep_for_input(Time left);

  // A borderless window at 0,0 of the display's size, asking the window manager for the full-screen
  // state: a window manager that honours it keeps the window in front of its panels while it has
  // the focus. Without a taskbar button the window is also left out of pagers and task switchers.
  void make_window(int w, int h) {
    const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                         (taskbar_button ? 0 : SDL_WINDOW_SKIP_TASKBAR);
    window = SDL_CreateWindow("pelkin", 0, 0, w, h, flags);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowPosition(window, 0, 0);
    if (pending_icon.width) apply_icon();
  }

  void apply_icon() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        pending_icon.argb.data(), pending_icon.width, pending_icon.height, 32, pending_icon.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      SDL_SetWindowIcon(window, s);
      SDL_FreeSurface(s);
    }
  }
};

namespace {

// Why no display could be opened, naming the one asked for.
std::string no_display_reason() {
  const char* name = std::getenv("DISPLAY");
  if (name && *name) return std::string("cannot open the display \"") + name + "\" named by DISPLAY";
  return "cannot open the display: no window system found (DISPLAY is not set)";
}

}  // namespace

// SDL connects to the session bus whenever it starts, with or without subsystems; once done, that
// is not done again.
void SdlPlatform::begin() { SDL_Init(0); }

SdlPlatform::SdlPlatform() : m(std::make_unique<Impl>()) {
  drop_alsa_messages();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The frame is drawn in software: show it through the window system directly, not through a
  // GPU renderer, whose start-up costs a fifth of a second.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The full-screen window stays when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // QuitSignals handles SIGINT and SIGTERM together with SIGHUP.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(no_display_reason());
  // Without a window system SDL falls back to drawing nowhere; that is no display to a person.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  SDL_DisplayMode mode{};
  if (((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) ||
      SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
    SDL_Quit();
    throw std::runtime_error(no_display_reason());
  }
  if (driver == "x11") install_x11_error_handlers();
  m->quit_signals = std::make_unique<QuitSignals>();
  m->audio = std::make_unique<SdlAudio>();
  m->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

SdlPlatform::~SdlPlatform() {
  for (auto& [_, c] : m->cursors) SDL_FreeCursor(c);
  if (m->arrow) SDL_FreeCursor(m->arrow);
  m->audio.reset();
  m->quit_signals.reset();
  if (m->window) SDL_DestroyWindow(m->window);
  SDL_Quit();
}

runtime::SizePx SdlPlatform::display_size() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {800, 600};
  return {mode.w, mode.h};
}

Time SdlPlatform::now() { return std::chrono::steady_clock::now() - m->start; }

// The program's input from one SDL event; nothing for the events it does not take.
std::optional<runtime::Event> SdlPlatform::Impl::take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return runtime::QuitRequest{};
    case SDL_MOUSEMOTION:
      return runtime::MouseMove{e.motion.x, e.motion.y};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      return runtime::MouseButton{e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN};
    case SDL_KEYDOWN: {
      const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      switch (e.key.keysym.sym) {
        case SDLK_TAB: return runtime::KeyPress{runtime::Key::Tab, shift};
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return runtime::KeyPress{runtime::Key::Enter, shift};
        case SDLK_SPACE: return runtime::KeyPress{runtime::Key::Space, shift};
        case SDLK_ESCAPE: return runtime::KeyPress{runtime::Key::Escape, shift};
        default: return runtime::KeyPress{runtime::Key::Other, shift};
      }
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED && window) SDL_UpdateWindowSurface(window);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Sleeps in poll(2) on the X connection and the quit signals' wake-up until one of them is
// readable (true) or `left` has passed (false).
bool SdlPlatform::Impl::sleep_for_input(Time left) {
  pollfd fds[2] = {{x11->fd(), POLLIN, 0}, {quit_signals->wake_fd(), POLLIN, 0}};
  const auto ns = std::max(Time{0}, left).count();
  const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  const int ready = ppoll(fds, 2, &timeout, nullptr);
  if (ready > 0 && (fds[1].revents & POLLIN)) {
    eventfd_t count;
    eventfd_read(fds[1].fd, &count);
  }
  return ready != 0;  // an interrupted wait counts as input: the caller looks again
}

// How long the X11 wait may go without a pump: SDL does its periodic work there (it keeps the
// screen saver away every 30 s).
constexpr Time kPumpInterval = std::chrono::seconds(1);

// Input comes from SDL's queue. On X11 the thread sleeps on the connection until it has something
// to read, the deadline passes or a pump is due, and has SDL read the window system's events only
// when there are some: a wake-up for a frame looks once, where SDL's own pump and wait would read
// the socket many times over. On any other window system SDL pumps and waits.
std::optional<runtime::Event> SdlPlatform::wait_event(std::optional<Time> deadline) {
  if (!m->x11_looked_up && m->window) {
    m->x11 = X11Connection::of(m->window);
    m->x11_looked_up = true;
  }
  // What the connection still holds wakes the poll below; only a wait that ends at once reads it
  // here, so that input is never left behind a run of late frames.
  bool pump = !m->x11 || m->x11->has_read_events() || now() - m->last_pump >= kPumpInterval;
  for (;;) {
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      if (auto event = m->take(e)) return event;
      continue;
    }
    if (pump) {
      SDL_PumpEvents();
      if (m->x11) m->x11->sent();
      m->last_pump = now();
      pump = false;
      continue;
    }
    std::optional<Time> left;
    if (deadline) {
      left = *deadline - now();
      if (*left <= Time{0}) {
        if (m->x11 && m->x11->has_events()) {
          pump = true;
          continue;
        }
        return std::nullopt;
      }
    }
    if (m->x11) {
      const Time until_pump = m->last_pump + kPumpInterval - now();
      m->x11->flush();
      if (m->sleep_for_input(left ? std::min(*left, until_pump) : until_pump)) {
        pump = true;
      } else if (deadline && now() >= *deadline) {
        return std::nullopt;
      } else {
        pump = now() - m->last_pump >= kPumpInterval;
      }
      continue;
    }
    int got;
    if (left) {
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*left).count();
      got = SDL_WaitEventTimeout(&e, static_cast<int>(std::min<long long>(ms, 1000000)));
    } else {
      got = SDL_WaitEvent(&e);
    }
    if (!got) continue;
    if (auto event = m->take(e)) return event;
  }
}

// The frame is composed straight into the window's own surface (on X11 a shared-memory image)
// when its pixels are 32-bit RGB: no copy of the display's size is kept, and only the changed
// rectangles travel to the window system. A surface of any other format gets a frame of our own,
// converted one changed rectangle at a time.
runtime::FrameTarget SdlPlatform::frame_target(runtime::SizePx size) {
  if (!m->window) m->make_window(size.width, size.height);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(m->window, &ww, &wh);
  if (ww != size.width || wh != size.height) {
    SDL_SetWindowSize(m->window, size.width, size.height);
    SDL_SetWindowPosition(m->window, 0, 0);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(m->window);
  if (!surface || surface->w <= 0 || surface->h <= 0) return {};
  // SDL makes a new surface when the window's size changes; the old pixels are gone with it.
  // A surface we have not seen yet carries no mark of ours.
  if (surface->userdata != m.get()) {
    surface->userdata = m.get();
    ++m->generation;
    m->own_frame.clear();
  }
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4,
            format == SDL_PIXELFORMAT_ARGB8888, m->generation};
  }
  if (m->own_frame.empty()) m->own_frame.assign(static_cast<std::size_t>(surface->w) * surface->h, 0);
  return {m->own_frame.data(), surface->w, surface->h, surface->w, true, m->generation};
}

void SdlPlatform::present(std::span<const runtime::RectPx> changed) {
  if (!m->window || changed.empty()) return;
  SDL_Surface* target = SDL_GetWindowSurface(m->window);
  if (!target) return;
  std::vector<SDL_Rect>& rects = m->rects;
  rects.clear();
  for (const runtime::RectPx& r : changed) rects.push_back({r.x, r.y, r.w, r.h});
  if (!m->own_frame.empty()) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(m->own_frame.data(), target->w, target->h, 32,
                                                            target->w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (SDL_Rect r : rects) SDL_BlitSurface(source, &r, target, &r);
    SDL_FreeSurface(source);
  }
  SDL_UpdateWindowSurfaceRects(m->window, rects.data(), static_cast<int>(rects.size()));
  if (m->x11) m->x11->sent();  // SDL waits for the server to take the pictures
}

void SdlPlatform::set_pointer(const runtime::Cursor* cursor) {
  if (!cursor) {
    SDL_SetCursor(m->arrow);
    return;
  }
  auto it = m->cursors.find(cursor);
  if (it == m->cursors.end()) {
    const runtime::PixelImage& im = cursor->image;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(im.argb.data()), im.width,
                                                        im.height, 32, im.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, cursor->hot_x, cursor->hot_y) : nullptr;
    if (s) SDL_FreeSurface(s);
    it = m->cursors.emplace(cursor, c ? c : m->arrow).first;
  }
  SDL_SetCursor(it->second);
}

void SdlPlatform::set_taskbar_button(bool shown) { m->taskbar_button = shown; }

void SdlPlatform::set_icon(const runtime::PixelImage& icon) {
  m->pending_icon = icon;
  if (m->window) m->apply_icon();
}

runtime::AudioSink& SdlPlatform::audio() { return *m->audio; }

}  // namespace pelkin::platform
