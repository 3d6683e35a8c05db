/*
 * Provides test doubles for the runtime. FakeHosted fills its box with one colour and keeps flags
 * for what the runtime writes to it. TestForm lets a test describe a screen's controls through
 * on_build and its event code through a map keyed by control name and event. Program ties screens
 * to a headless platform: a test registers each screen with screen, then calls start, and
 * afterwards reaches the instances through form and drives the clock with run_for and settle.
 */
#pragma once
// A small screen whose controls and handlers a test sets up in place, a stand-in for a hosted
// player, and a headless program to run them in.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "runtime/application.h"
#include "runtime/error.h"
#include "runtime/form.h"

namespace pelkin::testing {

using runtime::EventKind;

// Paints its whole box in one colour; records what is written to it.
class FakeHosted : public runtime::HostedControl {
 public:
  // The colour is packed as paint unpacks it, red in bits 16 to 23, green in 8 to 15 and blue in 0
  // to 7, so the default paints pure green.
  explicit FakeHosted(std::uint32_t rgb = 0x00FF00) : rgb(rgb) {}
  void set_property(std::string_view name, const runtime::Variant& value) override {
    // Only a bool written to Playing is taken. Any other name or value type throws, and the
    // out-of-range death test in forms_test.cpp expects this message in its report.
    if (name != "Playing" || !std::holds_alternative<bool>(value)) {
      throw runtime::RuntimeError("no writable property " + std::string(name));
    }
    playing = std::get<bool>(value);
  }
  void set_shown(bool s) override { shown = s; }
  void advance(runtime::Time) override {}
  std::optional<runtime::Time> next_deadline() const override { return std::nullopt; }
  // The width and height are ignored: cairo_paint fills whatever area the caller has clipped the
  // context to.
  void paint(cairo_t* cr, int, int) override {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    cairo_paint(cr);
    painted = true;
  }
  // Dirty until the first paint and never again after it, so one paint settles the control for
  // good.
  bool dirty() const override { return !painted; }
  void mouse_move(double, double) override {}
  void mouse_leave() override {}
  void mouse_button(bool, double, double) override {}

  std::uint32_t rgb;
  bool playing = false;
  bool shown = false;
  bool painted = false;
};

class TestForm : public runtime::Form {
 public:
  using Handler = std::function<void(TestForm&)>;
  explicit TestForm(std::string name) : Form(std::move(name)) {}

  // Run by build on every load, after the control index is reset, so each load lays the screen out
  // afresh.
  std::function<void(TestForm&)> on_build;
  std::map<std::pair<std::string, EventKind>, Handler> handlers;
  std::vector<std::string> log;  // "Control:Event" for each event raised

  // The event is logged before any handler is looked up, so events without a handler still show in
  // log. names is indexed by the enumerator's integer value, so its order has to follow
  // EventKind's.
  void raise(std::string_view control, EventKind event) override {
    static const char* names[] = {"Load", "Click", "Timer", "GotFocus"};
    log.push_back(std::string(control) + ":" + names[static_cast<int>(event)]);
    auto it = handlers.find({std::string(control), event});
    if (it != handlers.end()) it->second(*this);
  }

  // Building helpers, in twips.
  runtime::Label& add_label(const std::string& name, runtime::RectTw box, std::uint32_t back = 0x000000FF) {
    auto& l = add(std::make_unique<runtime::Label>(*this, name, next_index()));
    l.set_box(box);
    l.back_color = back;
    l.fore_color = 0x00FFFFFF;
    l.font = {"黑体", 18, 400};
    return l;
  }
  runtime::Timer& add_timer(const std::string& name, int interval) {
    auto& t = add(std::make_unique<runtime::Timer>(*this, name, next_index()));
    t.set_interval(interval);
    // Timers start disabled; a test enables them with set_enabled when it wants events.
    t.init_enabled(false);
    return t;
  }
  runtime::Image& add_image(const std::string& name, runtime::RectTw box, cairo_surface_t* picture) {
    auto& im = add(std::make_unique<runtime::Image>(*this, name, next_index()));
    im.set_box(box);
    // The extra reference belongs to the shared_ptr and is dropped by cairo_surface_destroy, so
    // the caller keeps and still releases its own reference.
    if (picture) im.picture = std::shared_ptr<cairo_surface_t>(cairo_surface_reference(picture), cairo_surface_destroy);
    return im;
  }
  runtime::PlayerSlot& add_player(const std::string& name, runtime::RectTw box, int tab, std::uint32_t rgb = 0x00FF00) {
    auto& p = add(std::make_unique<runtime::PlayerSlot>(*this, name, next_index()));
    p.set_box(box);
    p.set_tab_index(tab);
    // Each player slot hosts a FakeHosted, so no movie is loaded and the slot only paints its
    // colour.
    p.set_hosted(std::make_unique<FakeHosted>(rgb));
    return p;
  }
  void set_back(std::uint32_t ole) { set_back_color(ole); }
  void set_area(float w, float h) { set_design_area(0, 0, w, h); }

 protected:
  void build() override {
    // Reset so that a rebuild after an unload numbers its controls from 1 again, the same as the
    // first build.
    m_index = 0;
    if (on_build) on_build(*this);
  }

 private:
  int next_index() { return ++m_index; }
  int m_index = 0;
};

// A program of test screens run on the headless backend.
struct Program {
  explicit Program(runtime::SizePx display = {800, 600}) : platform(display) {}

  // Sets up a screen; `setup` runs on each instance made (once per program).
  void screen(const std::string& name, std::function<void(TestForm&)> setup) {
    // The factory looks setups up by name when it runs, not when it is registered, and it captures
    // this, so the Program must outlive every screen load. made keeps a raw pointer while the
    // returned unique_ptr hands ownership on.
    setups[name] = std::move(setup);
    project.screens.push_back({name, [this, name] {
                                 auto f = std::make_unique<TestForm>(name);
                                 setups[name](*f);
                                 made[name] = f.get();
                                 return f;
                               }});
  }
  runtime::Application& start(const std::string& startup) {
    project.startup = startup;
    project.title = "Kerrin";
    // Rendering once after start gives the screen its first picture before a test clicks or reads
    // pixels.
    app = std::make_unique<runtime::Application>(platform, project);
    app->start();
    app->render();
    return *app;
  }
  TestForm& form(const std::string& name) { return static_cast<TestForm&>(app->form(name)); }
  // Pumps events and timers up to a point relative to the platform clock's current time; settle
  // passes zero, so it runs only what is already due.
  void run_for(runtime::Time d) { app->pump_until(platform.now() + d); }
  void settle() { run_for(runtime::Time{0}); }

  platform::HeadlessPlatform platform;
  runtime::Project project;
  std::map<std::string, std::function<void(TestForm&)>> setups;
  std::map<std::string, TestForm*> made;
  std::unique_ptr<runtime::Application> app;
};

}  // namespace pelkin::testing
