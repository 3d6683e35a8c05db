/*
 * Runs a screen's life cycle: load rebuilds the controls through the subclass's build() and raises
 * Load, while show and hide move the screen between Shown and Hidden and tell every player slot
 * and the Application. Unload tells the Application before dropping every control. Geometry
 * setters validate the value, mark the cached layer stale and repaint while shown. Typed lookups
 * search by name and throw on a kind mismatch.
 */
#include "runtime/form.h"

#include <cmath>

#include "runtime/application.h"
#include "runtime/error.h"

namespace pelkin::runtime {

std::string_view state_name(FormState state) {
  switch (state) {
    case FormState::NotLoaded: return "not loaded";
    case FormState::Shown: return "loaded and shown";
    case FormState::Hidden: return "loaded and hidden";
    case FormState::Unloaded: return "unloaded";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer.
  return "?";
}

Form::Form(std::string name) : m_name(std::move(name)) {}

Form::~Form() {
  destroy_controls();
  if (m_static_layer) cairo_surface_destroy(m_static_layer);
}

Application& Form::app() const {
  if (!m_app) throw RuntimeError(m_name + ": the screen is not part of a running program");
  return *m_app;
}

// Builds the window and its controls afresh from the layout, then raises Load; the screen is
// loaded but not yet displayed.
void Form::load() {
  // Controls from an earlier load are dropped before build(), and focus is reset because it could
  // point at one of them.
  m_controls.clear();
  m_focus = nullptr;
  m_static_dirty = true;
  build();
  // Load is raised after the state becomes Hidden, so a Load handler that calls show() finds the
  // screen loaded and does not load it again.
  m_state = FormState::Hidden;
  ++m_load_count;
  raise("Form", EventKind::Load);
}

void Form::show() {
  Application& application = app();
  // If the Load handler already showed the screen, the Shown check below returns at once.
  if (!loaded()) load();
  if (m_state == FormState::Shown) return;
  m_state = FormState::Shown;
  // Player slots are updated after the state change, since whether a slot counts as shown depends
  // on it.
  for (auto& c : m_controls) {
    if (c->kind() == ControlKind::Player) static_cast<PlayerSlot&>(*c).update_shown();
  }
  application.form_shown(*this);
  // The first focus: the visible player with the lowest tab index.
  PlayerSlot* first = nullptr;
  for (auto& c : m_controls) {
    if (c->kind() != ControlKind::Player || !c->visible()) continue;
    auto* p = static_cast<PlayerSlot*>(c.get());
    // Only a strictly lower tab index replaces the candidate, so ties keep the earlier control:
    // tab indexes 3, 1, 1 pick the second player.
    if (!first || p->tab_index() < first->tab_index()) first = p;
  }
  if (first) application.set_focus(*this, first);
}

void Form::hide() {
  Application& application = app();
  if (!loaded()) load();  // hiding a screen that is not loaded loads it, as the forms library does
  if (m_state != FormState::Shown) return;
  m_state = FormState::Hidden;
  for (auto& c : m_controls) {
    if (c->kind() == ControlKind::Player) static_cast<PlayerSlot&>(*c).update_shown();
  }
  application.form_hidden(*this);
}

void Form::unload() {
  Application& application = app();
  // A screen that was never loaded, or is already unloaded, is left alone; the Application hears
  // of the unload while the controls still exist.
  if (!loaded()) return;
  application.form_unloading(*this);
  m_state = FormState::Unloaded;
  destroy_controls();
}

// Each control is reported to the Application, if attached, while it still exists, before the
// vector releases it.
void Form::destroy_controls() {
  if (m_app) {
    for (auto& c : m_controls) m_app->control_destroyed(*c);
  }
  m_focus = nullptr;
  m_controls.clear();
  m_static_dirty = true;
}

void Form::set_design_area(float left, float top, float width, float height) {
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
}

namespace {
void check_geometry(const std::string& form, const char* what, float value) {
  // NaN, infinities and magnitudes above 1e7 twips throw; 2e7 gives "Form.Left: invalid value
  // 20000000.000000".
  if (!std::isfinite(value) || std::fabs(value) > 1.0e7f) {
    throw RuntimeError(form + "." + what + ": invalid value " + std::to_string(value));
  }
}
}  // namespace

void Form::set_left(float twips) {
  check_geometry(m_name, "Left", twips);
  m_left = twips;
  geometry_changed();
}
void Form::set_top(float twips) {
  check_geometry(m_name, "Top", twips);
  m_top = twips;
  geometry_changed();
}
void Form::set_width(float twips) {
  check_geometry(m_name, "Width", twips);
  if (twips < 0) throw RuntimeError(m_name + ".Width: invalid value " + std::to_string(twips));
  m_width = twips;
  geometry_changed();
}
void Form::set_height(float twips) {
  check_geometry(m_name, "Height", twips);
  if (twips < 0) throw RuntimeError(m_name + ".Height: invalid value " + std::to_string(twips));
  m_height = twips;
  geometry_changed();
}

void Form::geometry_changed() {
  m_static_dirty = true;
  // A hidden or unloaded screen only marks its layer stale.
  if (m_state == FormState::Shown) app().invalidate_all();
}

RectPx Form::window_px() const {
  // Floor, not truncation, so negative twips map to the pixel that holds them: -1 gives -1, 14
  // gives 0, 15 gives 1.
  const auto px = [](float tw) { return static_cast<int>(std::floor(tw / kTwipsPerPixel)); };
  return {px(m_left), px(m_top), px(m_width), px(m_height)};
}

bool Form::has_control(std::string_view name) const {
  for (auto& c : m_controls) {
    if (c->name() == name) return true;
  }
  return false;
}

Control& Form::control(std::string_view name) {
  // Unlike has_control, lookup needs the screen loaded; with duplicate names the first in record
  // order wins.
  if (!loaded()) throw RuntimeError(m_name + ": the screen is not loaded (control " + std::string(name) + ")");
  for (auto& c : m_controls) {
    if (c->name() == name) return *c;
  }
  throw RuntimeError(m_name + " has no control named " + std::string(name));
}

namespace {
template <class T>
T& as(Control& c, ControlKind kind, const std::string& form) {
  if (c.kind() != kind) {
    throw RuntimeError(form + "." + c.name() + " is a " + std::string(kind_name(c.kind())) + ", not a " +
                       std::string(kind_name(kind)));
  }
  return static_cast<T&>(c);
}
}  // namespace

Label& Form::label(std::string_view name) { return as<Label>(control(name), ControlKind::Label, m_name); }
Image& Form::image(std::string_view name) { return as<Image>(control(name), ControlKind::Image, m_name); }
Timer& Form::timer(std::string_view name) { return as<Timer>(control(name), ControlKind::Timer, m_name); }
PlayerSlot& Form::player(std::string_view name) { return as<PlayerSlot>(control(name), ControlKind::Player, m_name); }

}  // namespace pelkin::runtime
