/*
 * Builds a screen's window and its controls from the screen's constant ScreenRecord. build() needs
 * a running Application. It sets the window's colour, design area, icon and taskbar flag. It then
 * makes one control per record, in record order. Media names go through from_catalogue, so a
 * missing name becomes a RuntimeError that names the screen or control that asked. A player's
 * settings are encoded once per record by stored_state, and the project's hosted factory turns
 * those bytes into the hosted control.
 */
#include "screens/layout_screen.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "formats/error.h"
#include "media/catalogue.h"
#include "runtime/application.h"
#include "runtime/error.h"
#include "runtime/pictures.h"

namespace pelkin::screens {
namespace {

// Only std::out_of_range is rewrapped, as "<what>: <message>"; any other exception from `get`
// passes through unchanged.
template <class F>
auto from_catalogue(std::string_view what, std::string_view name, F get) {
  try {
    return get(name);
  } catch (const std::out_of_range& e) {
    throw runtime::RuntimeError(std::string(what) + ": " + e.what());
  }
}

// Zero means the control has no pointer of its own. Only kCustomPointer together with a non-empty
// icon name is accepted; any other value throws, naming the control and the number.
std::shared_ptr<const runtime::Cursor> pointer_of(const ControlRecord& r) {
  if (r.mouse_pointer == 0) return nullptr;
  if (r.mouse_pointer != kCustomPointer || r.mouse_icon.empty()) {
    throw runtime::RuntimeError(std::string(r.name) + ": invalid MousePointer " + std::to_string(r.mouse_pointer));
  }
  return runtime::load_pointer(from_catalogue(r.name, r.mouse_icon, media::icon));
}

runtime::RectTw rect(const Box& b) { return {b.left, b.top, b.width, b.height}; }

}  // namespace

// The box size is converted from twips to himetric. movie_url and src both get the movie name plus
// ".swf", so "fish_swim" becomes "fish_swim.swf".
formats::PlayerState player_state(const ControlRecord& r) {
  formats::PlayerState s;
  const auto movie = from_catalogue(r.name, r.movie, media::movie);
  s.movie.assign(movie.begin(), movie.end());
  s.extent_cx = formats::twips_to_himetric(r.box.width);
  s.extent_cy = formats::twips_to_himetric(r.box.height);
  s.movie_url = std::string(r.movie) + ".swf";
  s.src = s.movie_url;
  s.play = r.play;
  s.bgcolor = std::string(r.bgcolor);
  return s;
}

std::span<const std::uint8_t> stored_state(const ControlRecord& r) {
  // Keyed by the record's address: layouts are constant data that live for the whole run.
  static std::map<const ControlRecord*, std::vector<std::uint8_t>> blobs;
  auto it = blobs.find(&r);
  // If player_state throws, no entry is made, so a later call tries again. The returned span stays
  // valid because std::map never moves its elements on later insertions.
  if (it == blobs.end()) it = blobs.emplace(&r, formats::encode_player_state(player_state(r))).first;
  return it->second;
}

void BuiltScreen::build() {
  runtime::Application* app = runtime::current_application();
  if (!app) throw runtime::RuntimeError(name() + ": no program is running");
  const ScreenRecord& s = m_layout;
  set_back_color(s.back_color);
  set_design_area(static_cast<float>(s.design_area.left), static_cast<float>(s.design_area.top),
                  static_cast<float>(s.design_area.width), static_cast<float>(s.design_area.height));
  set_icon(s.icon.empty() ? nullptr : runtime::load_icon(from_catalogue(name(), s.icon, media::icon)));
  set_show_in_taskbar(s.show_in_taskbar);

  // The screen's players start their timelines together, at the time its build began, so that
  // their frames fall due together (one wake-up of the loop draws them all).
  const runtime::Time built = app->now();
  // Counts from 1 in record order. It is bumped before the switch, so timers use up an index too.
  int index = 0;
  for (const ControlRecord& r : s.controls) {
    ++index;
    const std::string name(r.name);
    switch (r.kind) {
      case Kind::Label: {
        auto& c = add(std::make_unique<runtime::Label>(*this, name, index));
        c.caption = std::string(r.caption);
        c.back_color = r.back_color;
        c.fore_color = r.fore_color;
        c.font = {std::string(r.font.face), r.font.points, r.font.weight};
        c.set_box(rect(r.box));
        c.set_tab_index(r.tab_index);
        c.init_visible(r.visible);
        c.set_pointer(pointer_of(r));
        break;
      }
      case Kind::Image: {
        auto& c = add(std::make_unique<runtime::Image>(*this, name, index));
        if (!r.picture.empty()) c.picture = runtime::load_picture(from_catalogue(r.name, r.picture, media::picture));
        c.set_box(rect(r.box));
        c.init_visible(r.visible);
        c.set_pointer(pointer_of(r));
        break;
      }
      case Kind::Timer: {
        auto& c = add(std::make_unique<runtime::Timer>(*this, name, index));
        c.set_interval(r.interval);
        c.init_enabled(r.enabled);
        // A timer that is enabled at design time counts from its own creation time, not from
        // `built`.
        if (r.enabled) c.start_clock(app->now());
        break;
      }
      case Kind::Player: {
        auto& c = add(std::make_unique<runtime::PlayerSlot>(*this, name, index));
        c.set_box(rect(r.box));
        c.set_tab_index(r.tab_index);
        c.init_visible(r.visible);
        const auto& factory = app->project().hosted_factory;
        // Inside this case `name` is the control's name, so the screen's name needs this->name().
        if (!factory) throw runtime::RuntimeError(this->name() + "." + name + ": no movie player control is available");
        try {
          c.set_hosted(factory(stored_state(r), runtime::HostServices{app->platform().audio(), built}));
        } catch (const formats::FormatError& e) {
          throw runtime::RuntimeError(this->name() + "." + name + ": the movie player cannot be built: " + e.what());
        }
        c.hosted().set_shown(false);  // the screen is not displayed yet
        break;
      }
    }
  }
}

}  // namespace pelkin::screens
