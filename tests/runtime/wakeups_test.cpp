// The message loop's wake-ups: movie frames of several players that fall due close together are
// taken in one wake-up, none before its time and none more than the slack after it, each player
// keeping its own frame times; a timer is never held back by them; a hidden player is brought to
// the clock's time when it shows again, before it is drawn.

#include <gtest/gtest.h>

#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

using runtime::Application;
using runtime::Time;
using std::chrono::milliseconds;

// A player whose frames fall due every `interval` from `first`, as a movie's do; it records when
// each frame time was taken, and whether it was shown whenever it was advanced. Hidden, it asks
// for no wake-up, as a silent movie's player does.
class TickingHosted : public FakeHosted {
 public:
  TickingHosted(Time first, Time interval) : m_next(first), m_interval(interval) {}
  void advance(Time now) override {
    advanced.push_back({now, shown});
    for (; m_next <= now; m_next += m_interval) entered.push_back({m_next, now});
  }
  std::optional<Time> next_deadline() const override {
    if (!shown) return std::nullopt;
    return m_next;
  }

  struct Entry {
    Time due, at;
  };
  std::vector<Entry> entered;
  struct Advance {
    Time at;
    bool shown;
  };
  std::vector<Advance> advanced;

 private:
  Time m_next;
  Time m_interval;
};

TickingHosted& ticking(TestForm& form, const std::string& name, Time first, Time interval, bool visible = true) {
  auto& slot = form.add_player(name, {0, 0, 1500, 1500}, 0);
  slot.init_visible(visible);
  auto hosted = std::make_unique<TickingHosted>(first, interval);
  TickingHosted& ref = *hosted;
  slot.set_hosted(std::move(hosted));
  return ref;
}

TEST(Wakeups, FramesDueWithinTheSlackAreTakenTogetherEachAtOrAfterItsTime) {
  const Time slack = Application::kFrameSlack;
  Program program;
  TickingHosted *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
  program.screen("A", [&](TestForm& f) {
    f.on_build = [&](TestForm& self) {
      self.set_area(800 * 15.0f, 600 * 15.0f);
      p1 = &ticking(self, "P1", milliseconds(100), milliseconds(100));
      p2 = &ticking(self, "P2", milliseconds(100) + slack, milliseconds(100));       // at the slack's edge
      p3 = &ticking(self, "P3", milliseconds(101) + slack, milliseconds(100));       // just beyond it
    };
  });
  program.start("A");
  const int before = program.platform.wakeups();
  program.run_for(milliseconds(950));
  // Nine periods, two wake-ups each (P1 with P2, then P3), and the one at the end of the run.
  EXPECT_EQ(program.platform.wakeups() - before, 9 * 2 + 1);
  for (TickingHosted* p : {p1, p2, p3}) {
    ASSERT_EQ(p->entered.size(), 9u);
    for (std::size_t n = 0; n < p->entered.size(); ++n) {
      const auto& e = p->entered[n];
      EXPECT_EQ(e.due, p->entered[0].due + milliseconds(100) * static_cast<int>(n)) << "its own frame times";
      EXPECT_GE(e.at, e.due);
      EXPECT_LE(e.at, e.due + slack);
    }
  }
  EXPECT_EQ(p1->entered[0].at, milliseconds(100) + slack) << "taken with P2";
  EXPECT_EQ(p3->entered[0].at, milliseconds(101) + slack) << "on its own";
}

TEST(Wakeups, ATimerFiresAtItsTimeWhateverFramesFallDueAroundIt) {
  Program program;
  TickingHosted *before_timer = nullptr, *after_timer = nullptr;
  std::vector<Time> fired;
  program.screen("A", [&](TestForm& f) {
    f.on_build = [&](TestForm& self) {
      self.set_area(800 * 15.0f, 600 * 15.0f);
      self.add_timer("Timer1", 2000);
      before_timer = &ticking(self, "P1", milliseconds(1999), milliseconds(1000));
      after_timer = &ticking(self, "P2", milliseconds(2003), milliseconds(1000));
    };
    f.handlers[{"Timer1", EventKind::Timer}] = [&](TestForm&) { fired.push_back(program.platform.now()); };
  });
  program.start("A");
  program.form("A").timer("Timer1").set_enabled(true);
  program.run_for(milliseconds(2500));
  EXPECT_EQ(fired, std::vector<Time>{milliseconds(2000)});
  ASSERT_EQ(before_timer->entered.size(), 1u);
  EXPECT_EQ(before_timer->entered[0].at, milliseconds(2000)) << "taken with the timer, a millisecond late";
  ASSERT_EQ(after_timer->entered.size(), 1u);
  EXPECT_EQ(after_timer->entered[0].at, milliseconds(2003)) << "not taken early";
}

TEST(Wakeups, AHiddenPlayerIsBroughtToTheClockWhenItShowsAgain) {
  Program program;
  TickingHosted* p = nullptr;
  program.screen("A", [&](TestForm& f) {
    f.on_build = [&](TestForm& self) {
      self.set_area(800 * 15.0f, 600 * 15.0f);
      p = &ticking(self, "P1", milliseconds(100), milliseconds(100), false);
    };
  });
  program.screen("B", [](TestForm& f) { f.on_build = [](TestForm& self) { self.set_area(800 * 15.0f, 600 * 15.0f); }; });
  program.start("A");
  const int before = program.platform.wakeups();
  program.run_for(milliseconds(1050));
  EXPECT_EQ(program.platform.wakeups() - before, 1) << "a hidden silent player needs no wake-up";
  EXPECT_TRUE(p->entered.empty());

  // Made visible: advanced to the time at once, shown, before anything is drawn.
  program.form("A").player("P1").set_visible(true);
  ASSERT_FALSE(p->advanced.empty());
  EXPECT_EQ(p->advanced.back().at, milliseconds(1050));
  EXPECT_TRUE(p->advanced.back().shown);
  EXPECT_EQ(p->entered.size(), 10u);

  // Its screen hidden and shown again.
  program.form("B").show();
  program.form("A").hide();
  program.run_for(milliseconds(500));
  const std::size_t entered = p->entered.size();
  program.form("A").show();
  EXPECT_EQ(p->advanced.back().at, milliseconds(1550));
  EXPECT_TRUE(p->advanced.back().shown);
  EXPECT_EQ(p->entered.size(), entered + 5);
}

}  // namespace
}  // namespace pelkin::testing
