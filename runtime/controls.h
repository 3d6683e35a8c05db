#pragma once
// The four control kinds a screen is built of: Label (caption box), Image (picture), Timer, and
// the slot of a hosted movie player. Plain objects owned by their Form; setters return early when
// nothing changes, and otherwise tell the form what to draw again.

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/colors.h"
#include "runtime/hosted.h"
#include "runtime/platform.h"
#include "runtime/text.h"
#include "runtime/time.h"
#include "runtime/units.h"

namespace pelkin::runtime {

class Form;

enum class ControlKind { Label, Image, Timer, Player };
enum class EventKind { Load, Click, Timer, GotFocus };

std::string_view kind_name(ControlKind kind);

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int record_index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return m_name; }
  ControlKind kind() const { return m_kind; }
  Form& form() const { return m_form; }
  // Place in the layout's record order: an earlier record lies in front.
  int record_index() const { return m_record_index; }

  const RectTw& box() const { return m_box; }
  RectPx box_px() const { return to_px(m_box); }
  bool visible() const { return m_visible; }
  void set_visible(bool visible);
  int tab_index() const { return m_tab_index; }
  // The pointer over the control; nullptr is the default arrow.
  const Cursor* pointer() const { return m_pointer.get(); }

  // Set while building.
  void set_box(const RectTw& box) { m_box = box; }
  void set_tab_index(int index) { m_tab_index = index; }
  void set_pointer(std::shared_ptr<const Cursor> pointer) { m_pointer = std::move(pointer); }
  void init_visible(bool visible) { m_visible = visible; }

 protected:
  virtual void visibility_changed() {}

 private:
  Form& m_form;
  ControlKind m_kind;
  std::string m_name;
  int m_record_index;
  RectTw m_box;
  bool m_visible = true;
  int m_tab_index = -1;
  std::shared_ptr<const Cursor> m_pointer;
};

class Label : public Control {
 public:
  Label(Form& form, std::string name, int record_index) : Control(form, ControlKind::Label, std::move(name), record_index) {}
  ~Label() override;

  std::string caption;  // UTF-8
  OleColor back_color = 0x8000000F;
  OleColor fore_color = 0x80000012;
  FontSpec font;

  // Draws the box at the context's origin: filled with the back colour, the caption on it.
  void draw(cairo_t* cr);

 private:
  cairo_surface_t* m_cache = nullptr;  // the rendered box, kept for the control's life
  std::uint32_t m_cache_back = 0, m_cache_fore = 0;
};

class Image : public Control {
 public:
  Image(Form& form, std::string name, int record_index) : Control(form, ControlKind::Image, std::move(name), record_index) {}
  // The picture as a cairo surface shared by every control that shows it; null for none.
  std::shared_ptr<cairo_surface_t> picture;
  void draw(cairo_t* cr);
};

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int record_index) : Control(form, ControlKind::Timer, std::move(name), record_index) {}

  bool enabled() const { return m_enabled; }
  // Enabling schedules the first event one interval from now; disabling cancels it.
  void set_enabled(bool enabled);
  int interval() const { return m_interval_ms; }
  void set_interval(int ms);

  void init_enabled(bool enabled) { m_enabled = enabled; }
  std::optional<Time> deadline() const { return m_enabled && m_interval_ms > 0 ? m_deadline : std::optional<Time>{}; }
  // After the event at the current deadline: the next one an interval later, without drift.
  void reschedule(Time now);
  void start_clock(Time now) { m_deadline = now + milliseconds(m_interval_ms); }

 private:
  bool m_enabled = true;
  int m_interval_ms = 0;
  Time m_deadline{};
};

class PlayerSlot : public Control {
 public:
  PlayerSlot(Form& form, std::string name, int record_index) : Control(form, ControlKind::Player, std::move(name), record_index) {}
  ~PlayerSlot() override;

  // A late-bound property write on the hosted control, e.g. ("Playing", true).
  void set_property(std::string_view name, const Variant& value);
  HostedControl& hosted() { return *m_hosted; }
  void set_hosted(std::unique_ptr<HostedControl> hosted) { m_hosted = std::move(hosted); }

  // Paints the box at the context's origin (the hosted control keeps its own picture, drawn anew
  // only when it changed); a slot without a control is black.
  void paint(cairo_t* cr);
  // Whether what the box shows changed since it was last painted.
  bool needs_paint() const;

  // Tells the hosted control whether it is shown (its Visible flag and its screen's); shown, it is
  // first brought to the clock's time.
  void update_shown();

 private:
  void visibility_changed() override;
  std::unique_ptr<HostedControl> m_hosted;
};

}  // namespace pelkin::runtime
