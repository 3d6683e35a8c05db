// The forms layer: screen states and default instances, Load inside Show, End, the display size
// read at every load, timers, the modal message box, focus and tab order, and run-time errors.

#include <gtest/gtest.h>

#include "runtime/services.h"
#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

using runtime::FormState;
using runtime::milliseconds;
using runtime::Time;

// screen_width and screen_height are read when Load runs. The display-size test expects 800 pixels
// to give 12000, that is 15 twips a pixel.
void fill_display(TestForm& f) {
  f.set_left(0);
  f.set_top(0);
  f.set_width(runtime::screen_width());
  f.set_height(runtime::screen_height());
}

// Three screens that make every kind of move on a click on "Go": A shows B and hides itself, B
// shows C and unloads itself, C shows B again and unloads itself; "Note" on C ends the program.
struct Walk : ::testing::Test {
  Program program;
  // Only the moves of A and B add to this; C's Go handler calls show and unload directly.
  std::vector<std::string> order;  // what each move saw between its two calls

  void SetUp() override {
    // Go covers twips 0 to 1500, which is pixels 0 to 100, and Note covers twips 3000 to 4500,
    // which is pixels 200 to 300. So click(10, 10) hits Go and click(250, 10) hits Note.
    auto common = [this](TestForm& f) {
      f.handlers[{"Form", EventKind::Load}] = [](TestForm& self) { fill_display(self); };
      f.on_build = [](TestForm& self) {
        self.set_area(11880, 8595);
        self.add_label("Go", {0, 0, 1500, 1500});
        self.add_label("Note", {3000, 0, 1500, 1500});
      };
    };
    // [=, this] copies common into each setup, since the setup runs later on every load of its
    // screen.
    program.screen("A", [=, this](TestForm& f) {
      common(f);
      f.handlers[{"Go", EventKind::Click}] = [this](TestForm& self) { move(self, "B", &TestForm::hide); };
    });
    program.screen("B", [=, this](TestForm& f) {
      common(f);
      f.handlers[{"Go", EventKind::Click}] = [this](TestForm& self) { move(self, "C", &TestForm::unload); };
      f.handlers[{"Note", EventKind::Click}] = [](TestForm& self) { self.label("Note").set_visible(false); };
    });
    program.screen("C", [=](TestForm& f) {
      common(f);
      f.handlers[{"Go", EventKind::Click}] = [](TestForm&) {
        runtime::forms("B").show();
        runtime::forms("C").unload();
      };
      f.handlers[{"Note", EventKind::Click}] = [](TestForm&) { runtime::end_program(); };
    });
    program.start("A");
  }

  // Shows `next`, notes what the leaving screen and the top of the display are between the two
  // calls, then leaves by `leave`.
  void move(TestForm& self, const char* next, void (runtime::Form::*leave)()) {
    // The next screen is shown before the leaving screen hides or unloads, so the entry records it
    // still loaded and shown with the next screen already on top.
    runtime::forms(next).show();
    order.push_back(self.name() + ":" + std::string(state_name(self.state())) + " top=" +
                    program.app->active_form()->name());
    (self.*leave)();
  }
  void click(int x, int y) {
    // The platform only queues the click; settle then dispatches it and any handler it triggers.
    program.platform.click(x, y);
    program.settle();
  }
  std::string states() {
    std::string s;
    for (const char* n : {"A", "B", "C"}) {
      // Null means no instance exists, either because the screen was never loaded or because End
      // cleared it.
      runtime::Form* f = program.app->find_instance(n);
      s += std::string(n) + "=" + (f ? std::string(state_name(f->state())) : "no instance") + ";";
    }
    return s;
  }
};

TEST_F(Walk, EveryMoveShowsTheNextScreenBeforeLeavingAndReusesTheInstances) {
  EXPECT_EQ(states(), "A=loaded and shown;B=no instance;C=no instance;");
  click(10, 10);  // A -> B
  EXPECT_EQ(states(), "A=loaded and hidden;B=loaded and shown;C=no instance;");
  click(10, 10);  // B -> C
  EXPECT_EQ(states(), "A=loaded and hidden;B=unloaded;C=loaded and shown;");
  // Kept so that after the rounds the test can check that unload and a later show reuse these same
  // instances instead of making new ones.
  runtime::Form* b = program.app->find_instance("B");
  runtime::Form* c = program.app->find_instance("C");
  for (int round = 0; round < 3; ++round) {
    click(10, 10);  // C -> B, built afresh
    EXPECT_EQ(states(), "A=loaded and hidden;B=loaded and shown;C=unloaded;");
    // Within each round Note is hidden before B unloads, so this check sees whether the reload
    // rebuilt the layout.
    EXPECT_TRUE(program.form("B").label("Note").visible()) << "a new load starts from the layout";
    click(250, 10);  // change B, then leave it
    EXPECT_FALSE(program.form("B").label("Note").visible());
    click(10, 10);  // B -> C
    EXPECT_EQ(states(), "A=loaded and hidden;B=unloaded;C=loaded and shown;");
  }
  EXPECT_EQ(program.app->find_instance("B"), b);
  EXPECT_EQ(program.app->find_instance("C"), c);
  EXPECT_EQ(program.form("A").load_count(), 1);
  // B loads 4 times: once from A's move, then once in each of the 3 rounds. C likewise loads once
  // from B's first move and once per round.
  EXPECT_EQ(program.form("B").load_count(), 4);
  EXPECT_EQ(program.form("C").load_count(), 4);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "A:loaded and shown top=B");
  EXPECT_EQ(order[1], "B:loaded and shown top=C");
}

TEST_F(Walk, EndGoesAtOnceWithTheHiddenScreenAndRaisesNothingMore) {
  click(10, 10);
  click(10, 10);
  ASSERT_EQ(states(), "A=loaded and hidden;B=unloaded;C=loaded and shown;");
  // Both clicks are queued before settle. The Note click ends the program, and the check below
  // expects the Go click after it to raise nothing.
  program.platform.click(250, 10);  // C's exit
  program.platform.click(10, 10);   // would be a move, were the program still running
  program.settle();
  EXPECT_TRUE(program.app->ended());
  EXPECT_EQ(states(), "A=no instance;B=no instance;C=no instance;");
}

TEST_F(Walk, LoadRunsInsideShowAndReadsTheDisplayAtEveryLoad) {
  EXPECT_EQ(program.form("A").width(), 800 * 15.0f);
  EXPECT_EQ(program.form("A").height(), 600 * 15.0f);
  // The display changes while A is shown; only screens that load after this read the new size.
  program.platform.set_display_size({1024, 768});
  click(10, 10);  // A -> B: B loads on the new display
  EXPECT_EQ(program.form("B").width(), 1024 * 15.0f);
  EXPECT_EQ(program.form("B").height(), 768 * 15.0f);
  EXPECT_EQ(program.form("A").width(), 800 * 15.0f) << "the hidden screen keeps its own size";
  const auto& log = program.form("B").log;
  ASSERT_FALSE(log.empty());
  // Load is the first event B logs, raised as part of its show.
  EXPECT_EQ(log.front(), "Form:Load");
}

// Timers ---------------------------------------------------------------------------------------

struct Timers : ::testing::Test {
  Program program;
  std::vector<Time> fired;
  void SetUp() override {
    program.screen("A", [this](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.add_timer("Timer1", 2000);
      };
      f.handlers[{"Timer1", EventKind::Timer}] = [this](TestForm&) { fired.push_back(program.platform.now()); };
    });
    program.start("A");
  }
  runtime::Timer& timer() { return program.form("A").timer("Timer1"); }
};

TEST_F(Timers, FirstEventOneIntervalAfterEnablingThenEveryIntervalWithoutDrift) {
  // Waiting 700 ms first shows that the interval is timed from enabling, not from program start.
  program.run_for(milliseconds(700));
  timer().set_enabled(true);
  const Time enabled_at = program.platform.now();
  program.run_for(milliseconds(1999));
  EXPECT_TRUE(fired.empty());
  program.run_for(milliseconds(1));
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], enabled_at + milliseconds(2000));
  // 500 more intervals give 501 events. Each is expected at an exact multiple of 2000 ms after
  // enabling, so a late dispatch must not shift the ones after it.
  program.run_for(milliseconds(2000 * 500));
  ASSERT_EQ(fired.size(), 501u);
  for (std::size_t i = 0; i < fired.size(); ++i) {
    EXPECT_EQ(fired[i], enabled_at + milliseconds(2000) * static_cast<int>(i + 1)) << "event " << i;
  }
}

TEST_F(Timers, DisablingStopsEventsAndReEnablingStartsAFreshInterval) {
  timer().set_enabled(true);
  // After 4500 ms the events at 2000 and 4000 ms have fired, which makes 2.
  program.run_for(milliseconds(4500));
  EXPECT_EQ(fired.size(), 2u);
  timer().set_enabled(false);
  program.run_for(milliseconds(10000));
  EXPECT_EQ(fired.size(), 2u);
  timer().set_enabled(true);
  const Time again = program.platform.now();
  // The next event comes a full 2000 ms after re-enabling; nothing carries over from before
  // disabling.
  program.run_for(milliseconds(2000));
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired.back(), again + milliseconds(2000));
}

// The message box --------------------------------------------------------------------------

struct Box : ::testing::Test {
  Program program;
  int clicks = 0;
  void SetUp() override {
    program.screen("A", [this](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.add_label("Ask", {0, 0, 1500, 1500});
        self.add_label("Count", {0, 3000, 1500, 1500});
        // The Timer handler adds to clicks too, which is why the timer is disabled again before
        // the final count is taken.
        self.add_timer("Timer1", 100);
      };
      f.handlers[{"Ask", EventKind::Click}] = [](TestForm&) { runtime::message_box("恭喜你，答对了！"); };
      f.handlers[{"Count", EventKind::Click}] = [this](TestForm&) { ++clicks; };
      f.handlers[{"Timer1", EventKind::Timer}] = [this](TestForm&) { ++clicks; };
    });
    program.start("A");
  }
};

TEST_F(Box, BlocksHandlersAndSwallowsClicksUntilClosed) {
  bool seen_open = false;
  // The click on Ask is processed inside run_for. The box is modal, so the checks in on_idle run
  // while the Ask handler is still waiting in message_box.
  program.platform.click(10, 10);
  program.platform.on_idle = [&] {
    // seen_open makes the injected input happen once, on the first idle call with the box open.
    if (!program.app->message_box_open() || seen_open) return;
    seen_open = true;
    program.form("A").timer("Timer1").set_enabled(true);
    // (10, 210) lands on Count, at pixels 200 to 300 down; while the box is open this click must
    // not reach its handler.
    program.platform.click(10, 210);  // swallowed
    program.platform.click(10, 10);   // swallowed: no second box
    program.platform.queue(runtime::MouseMove{400, 300});
    // Enter closes the box, which lets the Ask handler return.
    program.platform.key(runtime::Key::Enter);
  };
  program.run_for(milliseconds(1000));
  program.platform.on_idle = nullptr;
  EXPECT_TRUE(seen_open);
  EXPECT_FALSE(program.app->message_box_open());
  ASSERT_EQ(program.app->message_log().size(), 1u);
  EXPECT_EQ(program.app->message_log()[0], "恭喜你，答对了！");
  program.form("A").timer("Timer1").set_enabled(false);
  // Taken after the timer is disabled, so no further timer event can change the count.
  const int before = clicks;  // timer events after the box closed count too
  program.platform.click(10, 210);
  program.settle();
  EXPECT_EQ(clicks, before + 1) << "the next click after the box is handled";
}

TEST_F(Box, ClosesByItsButtonAndByEachKey) {
  for (runtime::Key key : {runtime::Key::Space, runtime::Key::Escape}) {
    program.platform.click(10, 10);
    // Other comes before each closing key; if it closed the box, the log count at the end would
    // come out different.
    program.platform.key(runtime::Key::Other);  // other keys do nothing
    program.platform.key(key);
    program.settle();
    EXPECT_FALSE(program.app->message_box_open());
  }
  program.platform.click(10, 10);
  program.platform.on_idle = [&] {
    // An empty rectangle means no box is up yet, so the hook waits and clicks the centre of the
    // button on the first idle call after the box appears.
    const runtime::RectPx ok = program.app->message_box_button();
    if (ok.empty()) return;
    program.platform.on_idle = nullptr;
    program.platform.click(ok.x + ok.w / 2, ok.y + ok.h / 2);
  };
  program.settle();
  EXPECT_FALSE(program.app->message_box_open());
  // One entry per box opened: Space, Escape and the button.
  EXPECT_EQ(program.app->message_log().size(), 3u);
}

// Focus ------------------------------------------------------------------------------------

struct Focus : ::testing::Test {
  Program program;
  void SetUp() override {
    program.screen("A", [](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.add_label("Label1", {0, 0, 1500, 1500});
        self.add_player("P3", {3000, 0, 1500, 1500}, 3);
        self.add_player("P1", {6000, 0, 1500, 1500}, 1).init_visible(false);
        self.add_player("P2", {0, 3000, 1500, 1500}, 2);
        self.add_player("P5", {3000, 3000, 1500, 1500}, 5);
      };
    });
    program.start("A");
  }
  std::string focus() { return program.form("A").focus() ? program.form("A").focus()->name() : "none"; }
};

TEST_F(Focus, FirstFocusTabOrderClicksAndGotFocus) {
  // P1 has tab index 1 but starts hidden, so the lowest visible index is P2's 2.
  EXPECT_EQ(focus(), "P2") << "the visible player with the lowest tab index";
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    program.platform.key(runtime::Key::Tab);
    program.settle();
    seen.push_back(focus());
  }
  // Tab goes up the visible indices 3 and 5, then wraps back to 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"P3", "P5", "P2", "P3"})) << "hidden P1 is passed over";
  // The second argument sends Tab with Shift, moving one step back from P3 to P2.
  program.platform.key(runtime::Key::Tab, true);
  program.settle();
  EXPECT_EQ(focus(), "P2");
  program.form("A").log.clear();
  // P5's box, twips 3000 to 4500 on both axes, is pixels 200 to 300.
  program.platform.click(210, 210);  // on P5
  program.settle();
  EXPECT_EQ(focus(), "P5");
  // After the clear, the click logs only P5's GotFocus.
  EXPECT_EQ(program.form("A").log, (std::vector<std::string>{"P5:GotFocus"}));
  program.platform.click(10, 10);  // a label takes no focus
  program.settle();
  EXPECT_EQ(focus(), "P5");
}

// Run-time errors ----------------------------------------------------------------------------

TEST(RuntimeErrorDeathTest, AFailingCallReportsAndExitsNonZero) {
  // The threadsafe style re-runs the test binary for the death statement, so run builds the whole
  // program inside the child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    Program program;
    program.screen("A", [](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.add_label("Label1", {0, 0, 1500, 1500});
      };
      // Image99 is never added, so looking it up fails inside the click handler, and the test
      // expects a run-time error report and exit code 1.
      f.handlers[{"Label1", EventKind::Click}] = [](TestForm& self) { self.image("Image99").set_visible(true); };
    });
    program.start("A");
    program.platform.click(10, 10);
    program.settle();
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "run-time error: A has no control named Image99");
}

TEST(RuntimeErrorDeathTest, APropertyOutOfRangeReportsAndExitsNonZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    Program program;
    program.screen("A", [](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.add_player("P1", {0, 0, 1500, 1500}, 0);
      };
      f.handlers[{"Form", EventKind::Load}] = [](TestForm& self) {
        // FakeHosted rejects any name but Playing; the report prefixes its message with the form
        // and control names.
        self.player("P1").set_property("Zoom", 3);
      };
    });
    program.start("A");
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "run-time error: A.P1: no writable property Zoom");
}

}  // namespace
}  // namespace pelkin::testing
