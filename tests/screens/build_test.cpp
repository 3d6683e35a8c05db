// Building the real screens in the real program on the headless backend: one control per record
// with the record's values, each player handed its stored state unchanged, the first focus, and
// a second build that gives the same controls with the same values whatever was written before.

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/headless/headless.h"
#include "runtime/application.h"
#include "screens/layout_screen.h"
#include "tests/screens/expected.h"

namespace pelkin::testing {
namespace {

using screens::ControlRecord;
using screens::Kind;

// The real program, with its player factory wrapped to keep a copy of every stored state it is
// handed, in the order the players are built.
struct RealProgram {
  RealProgram() : platform({800, 600}) {
    runtime::Project project = app::project();
    auto real = project.hosted_factory;
    project.hosted_factory = [this, real](std::span<const std::uint8_t> state, runtime::HostServices services) {
      handed.emplace_back(state.begin(), state.end());
      return real(state, services);
    };
    app = std::make_unique<runtime::Application>(platform, std::move(project));
    app->start();
    app->render();
  }
  // Builds a screen afresh (unloading it first if it is loaded), shows it, and returns the stored
  // states that the build handed out.
  std::vector<std::vector<std::uint8_t>> show(const std::string& name) {
    runtime::Form& form = app->form(name);
    if (form.loaded()) form.unload();
    handed.clear();
    form.show();
    app->render();
    return handed;
  }

  platform::HeadlessPlatform platform;
  std::unique_ptr<runtime::Application> app;
  std::vector<std::vector<std::uint8_t>> handed;
};

std::string hex(std::uint32_t v) {
  std::ostringstream os;
  os << std::hex << v;
  return os.str();
}

// One line per control with every value the build sets, as the record gives it ...
std::string record_line(const ControlRecord& r) {
  std::ostringstream os;
  os << r.name;
  if (r.kind == Kind::Timer) {
    os << " timer enabled=" << r.enabled << " interval=" << r.interval;
    return os.str();
  }
  os << " box=" << r.box.left << "," << r.box.top << "," << r.box.width << "," << r.box.height
     << " visible=" << r.visible << " tab=" << r.tab_index;
  switch (r.kind) {
    case Kind::Label:
      os << " label \"" << r.caption << "\" back=" << hex(r.back_color) << " fore=" << hex(r.fore_color)
         << " font=" << r.font.face << "/" << r.font.points << "/" << r.font.weight;
      break;
    case Kind::Image:
      os << " image picture=" << !r.picture.empty();
      break;
    case Kind::Player:
      os << " player";
      break;
    case Kind::Timer:
      break;
  }
  os << " hand=" << (r.mouse_pointer == screens::kCustomPointer);
  return os.str();
}

// ... and as the built control holds it.
std::string control_line(const runtime::Control& c) {
  std::ostringstream os;
  os << c.name();
  if (c.kind() == runtime::ControlKind::Timer) {
    const auto& t = static_cast<const runtime::Timer&>(c);
    os << " timer enabled=" << t.enabled() << " interval=" << t.interval();
    return os.str();
  }
  const runtime::RectTw& b = c.box();
  os << " box=" << b.left << "," << b.top << "," << b.width << "," << b.height << " visible=" << c.visible()
     << " tab=" << c.tab_index();
  switch (c.kind()) {
    case runtime::ControlKind::Label: {
      const auto& l = static_cast<const runtime::Label&>(c);
      os << " label \"" << l.caption << "\" back=" << hex(l.back_color) << " fore=" << hex(l.fore_color)
         << " font=" << l.font.face << "/" << l.font.points << "/" << l.font.weight;
      break;
    }
    case runtime::ControlKind::Image:
      os << " image picture=" << (static_cast<const runtime::Image&>(c).picture != nullptr);
      break;
    case runtime::ControlKind::Player:
      os << " player";
      break;
    case runtime::ControlKind::Timer:
      break;
  }
  os << " hand=" << (c.pointer() != nullptr);
  return os.str();
}

std::vector<std::string> lines(const runtime::Form& form) {
  std::vector<std::string> out;
  for (const auto& c : form.controls()) out.push_back(control_line(*c));
  return out;
}

// What identifies the shared resources a build hands out: pictures and pointers by address.
std::vector<const void*> resources(const runtime::Form& form) {
  std::vector<const void*> out;
  for (const auto& c : form.controls()) {
    out.push_back(c->pointer());
    if (c->kind() == runtime::ControlKind::Image) {
      out.push_back(static_cast<const runtime::Image&>(*c).picture.get());
    }
  }
  return out;
}

TEST(Build, EveryControlTakesItsRecordsValuesAndEveryPlayerItsStoredState) {
  RealProgram program;
  for (const ExpectedScreen& want : kScreens) {
    SCOPED_TRACE(std::string(want.caption));
    const std::vector<std::vector<std::uint8_t>> handed = program.show(std::string(want.caption));
    runtime::Form& form = program.app->form(want.caption);
    std::vector<std::string> from_records;
    std::vector<std::vector<std::uint8_t>> stored;
    for (const ControlRecord& r : want.layout->controls) {
      from_records.push_back(record_line(r));
      if (r.kind == Kind::Player) {
        const auto s = screens::stored_state(r);
        stored.emplace_back(s.begin(), s.end());
      }
    }
    EXPECT_EQ(lines(form), from_records);
    EXPECT_EQ(form.back_color(), want.back_color);
    ASSERT_EQ(handed.size(), stored.size());
    for (std::size_t i = 0; i < handed.size(); ++i) {
      EXPECT_TRUE(handed[i] == stored[i]) << "player " << i + 1 << " of the record order is handed its own state";
    }
    ASSERT_NE(form.focus(), nullptr);
    EXPECT_EQ(form.focus()->name(), want.first_focus);
    // One hand pointer, shared by every control that shows it.
    const runtime::Cursor* hand = nullptr;
    for (const auto& c : form.controls()) {
      if (!c->pointer()) continue;
      if (!hand) hand = c->pointer();
      EXPECT_EQ(c->pointer(), hand) << c->name();
      EXPECT_TRUE(kHandRecords.contains({std::string(want.caption), c->name()})) << c->name();
    }
  }
}

// Writes, through the run-time operations, every property the handlers write and a few more.
void scribble(runtime::Form& form) {
  form.set_left(-300);
  form.set_width(4500);
  for (const auto& c : form.controls()) {
    switch (c->kind()) {
      case runtime::ControlKind::Timer:
        static_cast<runtime::Timer&>(*c).set_enabled(true);
        break;
      case runtime::ControlKind::Player:
        static_cast<runtime::PlayerSlot&>(*c).set_property("Playing", true);
        c->set_visible(!c->visible());
        break;
      default:
        c->set_visible(!c->visible());
        break;
    }
  }
}

TEST(Build, ASecondBuildGivesTheSameControlsWithTheSameValues) {
  RealProgram program;
  for (const ExpectedScreen& want : kScreens) {
    SCOPED_TRACE(std::string(want.caption));
    const std::string name(want.caption);
    const auto handed_first = program.show(name);
    runtime::Form& form = program.app->form(name);
    const std::vector<std::string> first = lines(form);
    const std::vector<const void*> shared = resources(form);
    const std::string focus = form.focus() ? form.focus()->name() : "none";

    scribble(form);
    program.platform.queue(runtime::MouseMove{300, 300});
    program.app->pump_until(program.platform.now() + runtime::milliseconds(4500));  // timers fire, movies run
    ASSERT_NE(lines(form), first) << "the writes took effect";
    form.unload();
    program.app->render();

    const auto handed_again = program.show(name);
    EXPECT_EQ(lines(form), first);
    EXPECT_EQ(resources(form), shared) << "the same pictures and pointers";
    EXPECT_TRUE(handed_again == handed_first) << "every player is handed the same stored state again";
    EXPECT_EQ(form.focus() ? form.focus()->name() : "none", focus);
    EXPECT_EQ(form.width(), 800.0f * 15) << "Load filled the display again";
    EXPECT_EQ(form.left(), 0.0f);
  }
}

}  // namespace
}  // namespace pelkin::testing
