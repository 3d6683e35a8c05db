#pragma once
// A screen (Form): a borderless top-level window built from its design-time layout at every load
// and destroyed at unload; its controls live and die with it. Subclasses build the controls and
// handle events; the rest (states, showing, focus, drawing) is the forms layer's.

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/controls.h"

namespace pelkin::runtime {

class Application;

enum class FormState { NotLoaded, Shown, Hidden, Unloaded };
std::string_view state_name(FormState state);

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return m_name; }
  FormState state() const { return m_state; }
  bool loaded() const { return m_state == FormState::Shown || m_state == FormState::Hidden; }
  int load_count() const { return m_load_count; }

  // Run-time operations, as the handlers call them.
  void show();    // modeless: loads first if needed (Load runs inside), displays, gives the first focus
  void hide();    // disappears, stays loaded with all its controls
  void unload();  // destroys the window and every control; the instance stays

  // The screen's place and size in twips (single precision), written by Load.
  float left() const { return m_left; }
  float top() const { return m_top; }
  float width() const { return m_width; }
  float height() const { return m_height; }
  void set_left(float twips);
  void set_top(float twips);
  void set_width(float twips);
  void set_height(float twips);

  // Controls by name; a missing name or another kind is a run-time error.
  Control& control(std::string_view name);
  Label& label(std::string_view name);
  Image& image(std::string_view name);
  Timer& timer(std::string_view name);
  PlayerSlot& player(std::string_view name);
  const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }
  bool has_control(std::string_view name) const;

  OleColor back_color() const { return m_back_color; }
  // The focused player, or null.
  PlayerSlot* focus() const { return m_focus; }

  // The rectangle the window covers, in display pixels.
  RectPx window_px() const;
  // The part of the window that its drawn layer of captions and pictures covers, in window
  // pixels; empty while it holds none (before its first frame, and while it is hidden).
  RectPx layer_px() const { return m_static_layer ? m_layer_box : RectPx{}; }

  // Raises an event of a control (or of the form itself, `control` == "Form" for Load) to the
  // subclass's handler, if it has one.
  virtual void raise(std::string_view control, EventKind event) = 0;

 protected:
  // Makes the window and its controls from the layout; called at every load.
  virtual void build() = 0;

  // Used by build().
  void set_back_color(OleColor color) { m_back_color = color; }
  void set_design_area(float left, float top, float width, float height);
  void set_icon(std::shared_ptr<const PixelImage> icon) { m_icon = std::move(icon); }
  void set_show_in_taskbar(bool shown) { m_show_in_taskbar = shown; }
  template <class T>
  T& add(std::unique_ptr<T> control) {
    T& ref = *control;
    m_controls.push_back(std::move(control));
    return ref;
  }

 private:
  friend class Application;
  friend class Control;
  friend class PlayerSlot;
  friend class Timer;

  Application& app() const;
  void load();
  void destroy_controls();
  void geometry_changed();

  std::string m_name;
  Application* m_app = nullptr;
  FormState m_state = FormState::NotLoaded;
  int m_load_count = 0;
  float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
  OleColor m_back_color = 0x8000000F;
  std::shared_ptr<const PixelImage> m_icon;
  bool m_show_in_taskbar = true;
  std::vector<std::unique_ptr<Control>> m_controls;
  PlayerSlot* m_focus = nullptr;
  // Drawing cache: the visible labels and pictures on the background colour, over the box that
  // holds them (m_layer_box, in window pixels); the rest of the window is plain background.
  cairo_surface_t* m_static_layer = nullptr;
  RectPx m_layer_box;
  bool m_static_dirty = true;
};

}  // namespace pelkin::runtime
