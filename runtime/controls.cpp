/*
 * Keeps the state of each control kind and tells the owning form what to draw again when it
 * changes. A Label or Image change marks the form's static layer dirty, and on a shown form the
 * control's box on the display is invalidated. A Label keeps its rendered box, a Timer keeps a
 * deadline advanced by whole intervals, and a PlayerSlot forwards to its hosted control, prefixing
 * the control's errors with "form.control: ".
 */
#include "runtime/controls.h"

#include "runtime/application.h"
#include "runtime/error.h"
#include "runtime/form.h"

namespace pelkin::runtime {

std::string_view kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "Label";
    case ControlKind::Image: return "Image";
    case ControlKind::Timer: return "Timer";
    case ControlKind::Player: return "ShockwaveFlash";
  }
  // Reached only for a value outside the four enumerators, e.g. an integer cast to ControlKind.
  return "?";
}

Control::Control(Form& form, ControlKind kind, std::string name, int record_index)
    : m_form(form), m_kind(kind), m_name(std::move(name)), m_record_index(record_index) {}

void Control::set_visible(bool visible) {
  // Throws before anything changes, so the timer's flag stays as it was.
  if (m_kind == ControlKind::Timer) {
    throw RuntimeError(m_form.name() + "." + m_name + ": a timer has no Visible property");
  }
  // A repeated value returns here, so visibility_changed runs and redrawing is asked for only on a
  // real change.
  if (visible == m_visible) return;
  m_visible = visible;
  visibility_changed();
  // Players are painted apart from the static layer, and timers threw above, so only labels and
  // images reach this.
  if (m_kind != ControlKind::Player) m_form.m_static_dirty = true;
  // The box is in window coordinates: a box at (10,20) in a window at (100,50) invalidates
  // (110,70) on the display.
  if (m_form.state() == FormState::Shown) {
    // The box on the display: the screen's window may lie anywhere on it.
    const RectPx box = box_px(), window = m_form.window_px();
    m_form.app().invalidate({box.x + window.x, box.y + window.y, box.w, box.h});
  }
  if (!visible && m_form.focus() == this) m_form.m_focus = nullptr;
}

// Label ----------------------------------------------------------------------------------------

Label::~Label() {
  if (m_cache) cairo_surface_destroy(m_cache);
}

void Label::draw(cairo_t* cr) {
  const RectPx r = box_px();
  if (r.empty()) return;
  const std::uint32_t back = resolve_color(back_color), fore = resolve_color(fore_color);
  // The cache is rebuilt only when it is absent or a resolved colour differs, so a scheme change
  // that alters a system colour redraws it.
  if (!m_cache || back != m_cache_back || fore != m_cache_fore) {
    if (m_cache) cairo_surface_destroy(m_cache);
    m_cache = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h);
    cairo_t* c = cairo_create(m_cache);
    cairo_set_source_rgb(c, ((back >> 16) & 0xFF) / 255.0, ((back >> 8) & 0xFF) / 255.0, (back & 0xFF) / 255.0);
    cairo_paint(c);
    draw_caption(c, caption, font, fore, r.w, r.h);
    cairo_destroy(c);
    m_cache_back = back;
    m_cache_fore = fore;
  }
  cairo_set_source_surface(cr, m_cache, 0, 0);
  cairo_paint(cr);
}

// Image ----------------------------------------------------------------------------------------

void Image::draw(cairo_t* cr) {
  if (!picture) return;  // a picture control without a picture paints nothing
  cairo_set_source_surface(cr, picture.get(), 0, 0);
  // The fill covers the whole box; where the picture is smaller, the default surface extend leaves
  // the rest of the box unpainted.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  const RectPx r = box_px();
  cairo_rectangle(cr, 0, 0, r.w, r.h);
  cairo_fill(cr);
}

// Timer ----------------------------------------------------------------------------------------

void Timer::set_enabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  // Only enabling restarts the clock, at now plus the interval; after disabling, deadline()
  // returns none, so no event is due.
  if (enabled) start_clock(form().app().now());
}

void Timer::set_interval(int ms) {
  // Zero is accepted, but deadline() then reports none, so the timer never fires.
  if (ms < 0 || ms > 65535) {
    throw RuntimeError(form().name() + "." + name() + ": invalid Interval " + std::to_string(ms));
  }
  m_interval_ms = ms;
}

void Timer::reschedule(Time now) {
  const Time step = milliseconds(m_interval_ms);
  // With an interval of 100, a deadline of 1000 and now 1350: 1100, then 1200, 1300 and 1400, so
  // the next beat is at 1400.
  m_deadline += step;
  // A loop that fell behind skips the beats it missed rather than firing them in a burst.
  while (m_deadline <= now) m_deadline += step;
}

// PlayerSlot -----------------------------------------------------------------------------------

PlayerSlot::~PlayerSlot() = default;

void PlayerSlot::set_property(std::string_view property, const Variant& value) {
  // Errors from the hosted control are rethrown with the form and slot names in front.
  if (!m_hosted) throw RuntimeError(form().name() + "." + name() + ": the movie player was not built");
  try {
    m_hosted->set_property(property, value);
  } catch (const RuntimeError& e) {
    throw RuntimeError(form().name() + "." + name() + ": " + e.what());
  }
}

void PlayerSlot::visibility_changed() { update_shown(); }

void PlayerSlot::update_shown() {
  if (!m_hosted) return;
  // Shown needs both the slot's own Visible flag and its form being shown.
  const bool shown = visible() && form().state() == FormState::Shown;
  m_hosted->set_shown(shown);
  // Brings the hosted control to the clock's time before it is painted.
  if (shown) m_hosted->advance(form().app().now());
}

bool PlayerSlot::needs_paint() const { return m_hosted && m_hosted->dirty(); }

void PlayerSlot::paint(cairo_t* cr) {
  const RectPx r = box_px();
  if (r.empty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, r.w, r.h);
  cairo_clip(cr);
  if (m_hosted) {
    m_hosted->paint(cr, r.w, r.h);
  } else {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
}

}  // namespace pelkin::runtime
