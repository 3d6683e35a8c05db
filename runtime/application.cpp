/*
 * Runs a forms program. The Application owns the screen instances, keeps the shown ones in z-order
 * and becomes the process-wide current application. `loop` repeats four steps: compose the frame,
 * wait for a platform event or the next deadline, dispatch input, then fire due movie frames and
 * timers. `end` and a quit request throw EndRequest; `run` and `pump_until` catch it and destroy
 * every screen. Handler errors pass through `dispatch_guarded` to `fail`, which shows the error
 * box and exits the process. `message_box` runs the same loop nested until its box closes.
 */
#include "runtime/application.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "formats/error.h"
#include "runtime/error.h"

namespace pelkin::runtime {
namespace {

// Set by each constructor; a destructor clears it only if it still points at that instance.
Application* g_current = nullptr;

// Thrown by End: unwinds the handler that called it to the message loop.
struct EndRequest {};

}  // namespace

Application* current_application() { return g_current; }

Application::Application(Platform& platform, Project project)
    : m_platform(platform), m_project(std::move(project)) {
  g_current = this;
}

Application::~Application() {
  // Screens and controls go first, while the frame surface still exists.
  destroy_everything();
  if (m_frame) cairo_surface_destroy(m_frame);
  if (g_current == this) g_current = nullptr;
}

// Screens --------------------------------------------------------------------------------------

Form* Application::find_instance(std::string_view name) const {
  for (auto& f : m_instances) {
    if (f->name() == name) return f.get();
  }
  return nullptr;
}

bool Application::has_instance(std::string_view name) const { return find_instance(name) != nullptr; }

// Instances are made on first use through the project's factory. `m_app` is set before the form is
// stored, and the unique_ptr keeps its address stable. An unknown name throws RuntimeError.
Form& Application::form(std::string_view name) {
  if (Form* f = find_instance(name)) return *f;
  for (const ScreenEntry& entry : m_project.screens) {
    if (entry.name == name) {
      std::unique_ptr<Form> made = entry.make();
      made->m_app = this;
      m_instances.push_back(std::move(made));
      return *m_instances.back();
    }
  }
  throw RuntimeError("the program has no screen named " + std::string(name));
}

Form* Application::active_form() const { return m_zorder.empty() ? nullptr : m_zorder.back(); }

void Application::form_shown(Form& form) {
  // Erasing before pushing moves a screen that is already shown to the top without listing it
  // twice.
  std::erase(m_zorder, &form);
  m_zorder.push_back(&form);
  if (form.m_icon) m_platform.set_icon(*form.m_icon);
  m_platform.set_taskbar_button(form.m_show_in_taskbar);
  invalidate_all();
}

void Application::form_hidden(Form& form) {
  std::erase(m_zorder, &form);
  // A hidden screen keeps no drawing; shown again, it is drawn anew.
  if (form.m_static_layer) cairo_surface_destroy(form.m_static_layer);
  form.m_static_layer = nullptr;
  form.m_static_dirty = true;
  // If the pointer was over this screen, the hover is dropped and the hovered player gets
  // mouse_leave, so no pointer into a hidden screen remains.
  if (m_hover && &m_hover->form() == &form) {
    if (m_hover_player) m_hover_player->hosted().mouse_leave();
    m_hover = nullptr;
    m_hover_player = nullptr;
  }
  invalidate_all();
}

void Application::form_unloading(Form& form) {
  form_hidden(form);
}

// Clears every input pointer that refers to the control, so none is left pointing at it once it is
// gone.
void Application::control_destroyed(Control& control) {
  if (m_hover == &control) m_hover = nullptr;
  if (m_hover_player == &control) m_hover_player = nullptr;
  if (m_pressed == &control) m_pressed = nullptr;
}

void Application::destroy_everything() {
  // The z-order and input pointers are cleared before the instances are destroyed, so none of them
  // refers to a destroyed form.
  m_zorder.clear();
  m_hover = nullptr;
  m_hover_player = nullptr;
  m_pressed = nullptr;
  m_instances.clear();
}

// Start-up and the loop ----------------------------------------------------------------------

void Application::start() {
  // Runs only once, so `pump_until` may be called again and again.
  if (m_started) return;
  m_started = true;
  // Showing the start-up screen runs its handlers, so errors there reach `fail` like any other
  // handler error.
  dispatch_guarded([this] { form(m_project.startup).show(); });
}

int Application::run() {
  try {
    start();
    // With no limit and no flag to watch, `loop` leaves only through an EndRequest.
    loop(std::nullopt, nullptr);
  } catch (const EndRequest&) {
    destroy_everything();
    m_ended = true;
  }
  return m_exit_status;
}

void Application::pump_until(Time until) {
  // After End, pumping does nothing.
  if (m_ended) return;
  // Stored, so that message boxes opened during this pump run their nested loops against the same
  // limit.
  m_limit = until;
  try {
    start();
    loop(until, nullptr);
  } catch (const EndRequest&) {
    destroy_everything();
    m_ended = true;
  }
  m_limit.reset();
}

void Application::end() {
  // Caught in `run` or `pump_until`. `dispatch_guarded` lets it pass unchanged.
  throw EndRequest{};
}

void Application::loop(std::optional<Time> limit, const bool* until_closed) {
  while (!m_ended) {
    // The flag is the open box's `closed` field. It is checked before each render, so the nested
    // loop returns as soon as the box closes.
    if (until_closed && *until_closed) return;
    render();
    std::optional<Time> deadline = next_deadline();
    // The wait never goes past the limit.
    if (limit && (!deadline || *deadline > *limit)) deadline = limit;
    std::optional<Event> event = m_platform.wait_event(deadline);
    if (event) {
      dispatch(*event);
      // Due frames and timers fire only after a wait that returns no event.
      continue;
    }
    const Time now = m_platform.now();
    fire_due(now);
    if (limit && now >= *limit) {
      // The limit has been reached while a box is still open. Stopping here would leave the box
      // open, so the scripted input is treated as faulty.
      if (until_closed && !*until_closed) {
        throw std::logic_error("a message box is open and no input is scripted to close it");
      }
      return;
    }
  }
}

// The next wake-up: the earliest timer, or the earliest movie frame taken together with the frames
// of other players that fall due within kFrameSlack after it, so that one wake-up draws them all.
// Such a frame is entered up to kFrameSlack late, never early, and each player's later frames keep
// their own times. A timer is never held back: it fires at its time.
std::optional<Time> Application::next_deadline() const {
  // The first pass finds the earliest timer and the earliest movie frame.
  std::optional<Time> timer, first_frame;
  for (auto& f : m_instances) {
    if (!f->loaded()) continue;
    for (auto& c : f->controls()) {
      std::optional<Time> t;
      if (c->kind() == ControlKind::Timer) {
        t = static_cast<Timer&>(*c).deadline();
        if (t && (!timer || *t < *timer)) timer = t;
      } else if (c->kind() == ControlKind::Player) {
        t = static_cast<PlayerSlot&>(*c).hosted().next_deadline();
        if (t && (!first_frame || *t < *first_frame)) first_frame = t;
      }
    }
  }
  if (!first_frame) return timer;
  Time frames = *first_frame;
  for (auto& f : m_instances) {
    if (!f->loaded()) continue;
    for (auto& c : f->controls()) {
      if (c->kind() != ControlKind::Player) continue;
      const std::optional<Time> t = static_cast<PlayerSlot&>(*c).hosted().next_deadline();
      // Frames stretches to the latest player deadline within the slack. With frames due at 100,
      // 102 and 106 ms and 4 ms of slack, it becomes 102. The 106 ms frame keeps its own later
      // wake-up.
      if (t && *t > frames && *t <= *first_frame + kFrameSlack) frames = *t;
    }
  }
  return timer ? std::min(*timer, frames) : frames;
}

void Application::fire_due(Time now) {
  // Movie frames first: they change only what a player draws.
  for (auto& f : m_instances) {
    if (!f->loaded()) continue;
    for (auto& c : f->controls()) {
      if (c->kind() != ControlKind::Player) continue;
      HostedControl& h = static_cast<PlayerSlot&>(*c).hosted();
      // `advance` is called only on players already due, and it enters every frame due up to
      // `now`.
      if (auto d = h.next_deadline(); d && *d <= now) h.advance(now);
    }
  }
  // Then the timers, one event each, earliest first; a handler may change everything, so look
  // again after each.
  for (;;) {
    Timer* due = nullptr;
    for (auto& f : m_instances) {
      if (!f->loaded()) continue;
      for (auto& c : f->controls()) {
        if (c->kind() != ControlKind::Timer) continue;
        auto& t = static_cast<Timer&>(*c);
        auto d = t.deadline();
        // The earliest due timer wins; among equal deadlines, the first found is kept.
        if (d && *d <= now && (!due || *d < *due->deadline())) due = &t;
      }
    }
    if (!due) return;
    // Rescheduling before the handler runs keeps the same timer from being picked again in this
    // loop. This holds even while a box is open and no handler runs.
    due->reschedule(now);
    if (m_modal) continue;  // while a message box is open no handler runs
    Form& form = due->form();
    // The name is copied first, so the call holds no reference into the timer, which the handler
    // may destroy.
    const std::string name = due->name();
    dispatch_guarded([&form, &name] { form.raise(name, EventKind::Timer); });
  }
}

// EndRequest passes through. RuntimeError and FormatError go to `fail`, which does not return. Any
// other exception propagates.
void Application::dispatch_guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const EndRequest&) {
    throw;
  } catch (const RuntimeError& e) {
    fail(e.what());
  } catch (const formats::FormatError& e) {
    fail(e.what());
  }
}

void Application::dispatch(const Event& event) {
  if (const auto* move = std::get_if<MouseMove>(&event)) {
    on_mouse_move(move->x, move->y);
  } else if (const auto* button = std::get_if<MouseButton>(&event)) {
    on_mouse_button(button->x, button->y, button->down);
  } else if (const auto* key = std::get_if<KeyPress>(&event)) {
    on_key(*key);
  } else if (std::holds_alternative<QuitRequest>(event)) {
    // The window system asks the program to close: it ends as End would.
    throw EndRequest{};
  }
}

// Input ----------------------------------------------------------------------------------------

Control* Application::hit_test(Form& form, int x, int y) const {
  const RectPx window = form.window_px();
  const SizePx display = m_platform.display_size();
  // A point outside the screen's window or off the display hits nothing.
  if (!window.contains(x, y) || x < 0 || y < 0 || x >= display.width || y >= display.height) return nullptr;
  const int lx = x - window.x, ly = y - window.y;
  // Players are windows in front of every caption and picture; within each group the earlier
  // record lies in front.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& c : form.controls()) {
      const bool player = c->kind() == ControlKind::Player;
      // Pass 0 looks only at players and pass 1 at the rest. Timers and hidden controls are never
      // hit.
      if (c->kind() == ControlKind::Timer || player != (pass == 0) || !c->visible()) continue;
      if (c->box_px().contains(lx, ly)) return c.get();
    }
  }
  return nullptr;
}

void Application::update_pointer(Control* over) {
  const Cursor* wanted = over ? over->pointer() : nullptr;
  // `m_pointer_set` makes the first call reach the platform even when the wanted cursor is null.
  if (m_pointer_set && wanted == m_pointer) return;
  m_pointer = wanted;
  m_pointer_set = true;
  m_platform.set_pointer(wanted);
}

void Application::on_mouse_move(int x, int y) {
  m_mouse_x = x;
  m_mouse_y = y;
  Form* form = active_form();
  // While a box is open nothing is hovered, so a player under the pointer gets mouse_leave.
  Control* over = (form && !m_modal) ? hit_test(*form, x, y) : nullptr;
  PlayerSlot* player = over && over->kind() == ControlKind::Player ? static_cast<PlayerSlot*>(over) : nullptr;
  if (m_hover_player && m_hover_player != player) m_hover_player->hosted().mouse_leave();
  m_hover = over;
  m_hover_player = player;
  if (player) {
    const RectPx window = form->window_px(), box = player->box_px();
    // Player coordinates are relative to its box: the display point minus the window origin minus
    // the box origin.
    player->hosted().mouse_move(x - window.x - box.x, y - window.y - box.y);
  }
  update_pointer(over);
}

void Application::on_mouse_button(int x, int y, bool down) {
  if (m_modal) {
    // Only the box takes input: its OK button closes it; every other click is swallowed.
    if (m_modal->ok_button.contains(x, y)) {
      if (down) {
        set_ok_pressed(true);
      } else if (m_modal->ok_pressed) {
        m_modal->closed = true;
      }
    } else if (!down) {
      set_ok_pressed(false);
    }
    return;
  }
  // The hover is brought up to the click point first.
  on_mouse_move(x, y);
  Form* form = active_form();
  if (!form) return;
  Control* hit = hit_test(*form, x, y);
  if (down) {
    // The press target is remembered, so that a click needs press and release on the same control.
    m_pressed = hit;
    if (hit && hit->kind() == ControlKind::Player) {
      auto* player = static_cast<PlayerSlot*>(hit);
      const RectPx window = form->window_px(), box = player->box_px();
      player->hosted().mouse_button(true, x - window.x - box.x, y - window.y - box.y);
      // A click gives the player the input focus (its container raises GotFocus).
      dispatch_guarded([this, form, player] { set_focus(*form, player); });
    }
    return;
  }
  Control* pressed = m_pressed;
  m_pressed = nullptr;
  if (!hit) return;
  if (hit->kind() == ControlKind::Player) {
    auto* player = static_cast<PlayerSlot*>(hit);
    const RectPx window = form->window_px(), box = player->box_px();
    player->hosted().mouse_button(false, x - window.x - box.x, y - window.y - box.y);
    return;
  }
  // Click is raised only for labels and images, and only when the button went down and up on that
  // same control.
  if (hit == pressed && (hit->kind() == ControlKind::Label || hit->kind() == ControlKind::Image)) {
    const std::string name = hit->name();
    dispatch_guarded([form, &name] { form->raise(name, EventKind::Click); });
    // The handler may have changed the screens: find what is under the pointer now.
    if (!m_ended) on_mouse_move(m_mouse_x, m_mouse_y);
  }
}

void Application::on_key(const KeyPress& key) {
  if (m_modal) {
    // Enter, Space and Escape close the box; every other key is swallowed while it is open.
    if (key.key == Key::Enter || key.key == Key::Space || key.key == Key::Escape) m_modal->closed = true;
    return;
  }
  // Only Tab has an effect: it moves the focus among the screen's players.
  if (key.key != Key::Tab) return;
  if (Form* form = active_form()) {
    dispatch_guarded([this, form, &key] { move_focus(*form, key.shift); });
  }
}

void Application::move_focus(Form& form, bool backwards) {
  std::vector<PlayerSlot*> order;
  for (auto& c : form.controls()) {
    if (c->kind() == ControlKind::Player && c->visible()) order.push_back(static_cast<PlayerSlot*>(c.get()));
  }
  if (order.empty()) return;
  // std::sort is not stable, so players with equal tab indexes come in no set order. With A, B, C
  // and C focused, forward gives A. With nothing focused, forward gives A and backwards gives C.
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->tab_index() < b->tab_index(); });
  PlayerSlot* current = form.focus();
  auto it = std::find(order.begin(), order.end(), current);
  PlayerSlot* next;
  if (it == order.end()) {
    next = backwards ? order.back() : order.front();
  } else if (backwards) {
    next = it == order.begin() ? order.back() : *(it - 1);
  } else {
    next = (it + 1) == order.end() ? order.front() : *(it + 1);
  }
  set_focus(form, next);
}

void Application::set_focus(Form& form, PlayerSlot* player) {
  // GotFocus is raised only when the focus changes to a player; setting null clears it without an
  // event.
  if (form.m_focus == player) return;
  form.m_focus = player;
  if (player) {
    const std::string name = player->name();
    form.raise(name, EventKind::GotFocus);
  }
}

// The message box ------------------------------------------------------------------------------

void Application::message_box(std::string_view prompt) {
  // Only one box may be open at a time.
  if (m_modal) throw RuntimeError("a message box is already open");
  m_message_log.emplace_back(prompt);
  // Past kMessageLogLength prompts, the oldest is dropped.
  if (m_message_log.size() > kMessageLogLength) m_message_log.erase(m_message_log.begin());
  open_modal(std::string(prompt));
  // The destructor closes the box on every way out, including an EndRequest unwinding through the
  // nested loop.
  struct Reset {
    Application& app;
    ~Reset() { app.close_modal(); }
  } reset{*this};
  // A nested loop in which only the box takes input.
  loop(m_limit, &m_modal->closed);
}

[[noreturn]] void Application::fail(std::string_view message) {
  std::cerr << "pelkin: run-time error: " << message << std::endl;
  // The box is shown only on an interactive platform after start-up; otherwise the stderr line is
  // the whole report.
  if (m_platform.interactive() && m_started) {
    try {
      // Any open message box is replaced by the error box.
      close_modal();
      open_modal("运行时错误：" + std::string(message));
      // The error box waits with no deadline, even during a pump.
      m_limit.reset();
      while (!m_modal->closed) {
        render();
        // Only a quit request, a release on OK, or Enter, Space or Escape ends the wait; no
        // handler runs meanwhile.
        if (auto event = m_platform.wait_event(std::nullopt)) {
          if (std::holds_alternative<QuitRequest>(*event)) break;
          if (auto* b = std::get_if<MouseButton>(&*event)) {
            if (m_modal->ok_button.contains(b->x, b->y) && !b->down) break;
          } else if (auto* k = std::get_if<KeyPress>(&*event)) {
            if (k->key == Key::Enter || k->key == Key::Space || k->key == Key::Escape) break;
          }
        }
      }
    } catch (...) {
      // The error box itself failed: the message is on stderr already.
    }
  }
  // Exits at once with status 1, without running destructors or atexit handlers.
  std::_Exit(1);
}

}  // namespace pelkin::runtime
