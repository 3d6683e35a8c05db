#pragma once
// The forms layer's run time: the project description, the default instances of the screens, the
// one message loop (input, timers, movie frames), focus, drawing, the message box, the error box
// and End. One Application runs at a time; the handlers reach it through the free functions of
// runtime/services.h.

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form.h"
#include "runtime/hosted.h"
#include "runtime/platform.h"

namespace pelkin::runtime {

struct ScreenEntry {
  std::string name;
  std::function<std::unique_ptr<Form>()> make;
};

// What the program's entry hands to the forms layer.
struct Project {
  std::string startup;               // the start-up screen
  std::vector<ScreenEntry> screens;  // every screen, in order
  std::string title;                 // the application title: the caption of every message box
  HostedFactory hosted_factory;      // builds the movie players
};

class Application {
 public:
  Application(Platform& platform, Project project);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Start-up and the message loop until End; returns the exit status. A run-time error shows
  // the error box and exits the process with status 1.
  int run();

  // For tests: start-up only, then pump the loop until the clock reaches `until` (or End).
  void start();
  void pump_until(Time until);
  bool ended() const { return m_ended; }

  // The default instance of a screen, made when first named.
  Form& form(std::string_view name);
  bool has_instance(std::string_view name) const;
  Form* find_instance(std::string_view name) const;

  Platform& platform() { return m_platform; }
  const Project& project() const { return m_project; }
  Time now() { return m_platform.now(); }

  // The message box: modal to the application; returns when closed by OK, Enter, Space or Escape.
  void message_box(std::string_view prompt);
  // The prompts of the last boxes shown, oldest first, at most kMessageLogLength (for tests).
  static constexpr std::size_t kMessageLogLength = 16;
  const std::vector<std::string>& message_log() const { return m_message_log; }
  bool message_box_open() const { return m_modal.has_value(); }
  // Where the open box's OK button stands on the display (empty when no box is drawn).
  RectPx message_box_button() const { return m_modal ? m_modal->ok_button : RectPx{}; }

  // Ends the program at once: every screen goes, no further event.
  [[noreturn]] void end();

  // Reports a run-time error in the error box and exits the process with status 1.
  [[noreturn]] void fail(std::string_view message);

  // How late a movie frame may be entered so that it is drawn in one wake-up with the frames of
  // other players due just after it: far below a frame time (83 ms at 12 frames a second).
  static constexpr Time kFrameSlack = milliseconds(4);

  // The composed frame (the last one presented), in the platform's frame target.
  FrameView frame() const;
  // Composes now what changed, as the loop does before it waits.
  void render();

  // The shown screen that lies on top, or null.
  Form* active_form() const;

  // Called by forms and controls.
  void form_shown(Form& form);
  void form_hidden(Form& form);
  void form_unloading(Form& form);
  void invalidate(const RectPx& rect);
  void invalidate_all();
  void set_focus(Form& form, PlayerSlot* player);
  void control_destroyed(Control& control);

 private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  // The message box or the error box, laid out and drawn when it opens (and again only when the
  // display's size or the look of its button changes); frames show its picture.
  struct Modal {
    // Declared, so that std::optional<Modal> below can tell that a Modal is default-constructible
    // before this class is complete (clang does not look at the member initialisers until then).
    Modal() {}
    std::string prompt;
    RectPx box;
    RectPx ok_button;
    bool closed = false;
    bool ok_pressed = false;
    SizePx display;
    std::unique_ptr<cairo_surface_t, SurfaceFree> picture;
  };

  void loop(std::optional<Time> limit, const bool* until_closed);
  void dispatch(const Event& event);
  void dispatch_guarded(const std::function<void()>& action);
  void fire_due(Time now);
  std::optional<Time> next_deadline() const;
  void on_mouse_move(int x, int y);
  void on_mouse_button(int x, int y, bool down);
  void on_key(const KeyPress& key);
  void move_focus(Form& form, bool backwards);
  Control* hit_test(Form& form, int x, int y) const;
  void update_pointer(Control* over);
  bool attach_frame();
  void compose(const RectPx& rect);
  void compose_form(cairo_t* cr, Form& form, const RectPx& rect);
  void update_layer(Form& form);
  void open_modal(std::string prompt);
  void close_modal();
  void lay_out_modal();
  void draw_modal();
  void set_ok_pressed(bool pressed);
  void destroy_everything();

  Platform& m_platform;
  Project m_project;
  std::vector<std::unique_ptr<Form>> m_instances;
  std::vector<Form*> m_zorder;  // shown screens, bottom to top
  bool m_started = false;
  bool m_ended = false;
  int m_exit_status = 0;
  std::optional<Time> m_limit;

  // Input state.
  int m_mouse_x = -1, m_mouse_y = -1;
  Control* m_hover = nullptr;          // the control under the pointer
  PlayerSlot* m_hover_player = nullptr;
  Control* m_pressed = nullptr;        // where the mouse button went down
  const Cursor* m_pointer = nullptr;
  bool m_pointer_set = false;

  std::optional<Modal> m_modal;
  std::vector<std::string> m_message_log;

  // Drawing: frames are composed in the platform's memory (m_target), through m_frame.
  FrameTarget m_target;
  cairo_surface_t* m_frame = nullptr;
  std::vector<RectPx> m_dirty;
  bool m_all_dirty = true;
};

// The Application running now (null when none).
Application* current_application();

}  // namespace pelkin::runtime
