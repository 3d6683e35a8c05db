// The story scene: its states from the opening to the closing line, driven by real clicks on the
// arrows and the manual clock; the two-second answers; covered parts of the arrows; replay.

#include "player/movie_player.h"
#include "tests/app/program_fixture.h"

namespace pelkin::testing {
namespace {

const std::vector<std::string> kWritten = {
    "Label7", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label8",
    "Image4", "Image5", "Image6", "Image8", "Image9", "Image3",
    "ShockwaveFlash9", "ShockwaveFlash5", "ShockwaveFlash6", "ShockwaveFlash4", "ShockwaveFlash7", "ShockwaveFlash8"};

struct StoryState {
  const char* name;
  std::set<std::string> shown;
  const char* timer;  // the enabled timer, or "none"
};

const StoryState S0{"S0", {"Label7", "Image4", "ShockwaveFlash5", "ShockwaveFlash6", "ShockwaveFlash9"}, "none"};
const StoryState S1{"S1", {"Label1", "ShockwaveFlash4"}, "Timer1"};
const StoryState S1A{"S1A", {"Label1", "Label2", "Image5", "ShockwaveFlash4"}, "Timer1"};
const StoryState S2{"S2", {"Label3", "Image3"}, "Timer2"};
const StoryState S2A{"S2A", {"Label3", "Label4", "Image3", "Image6"}, "Timer2"};
const StoryState S3{"S3", {"Label5", "ShockwaveFlash7"}, "Timer3"};
const StoryState S3A{"S3A", {"Label5", "Label6", "Image8", "ShockwaveFlash7"}, "Timer3"};
const StoryState S4{"S4", {"Label8", "Image9", "ShockwaveFlash8"}, "none"};

// The middle of each arrow's drawn part, in twips on the screen.
struct Point {
  int x, y;
};
constexpr Point kArrow4{1920 + 88 * 15, 6600 + 72 * 15};
constexpr Point kArrow5{840 + 87 * 15, 3360 + 65 * 15};
constexpr Point kArrow6{9480 + 87 * 15, 3120 + 65 * 15};
constexpr Point kArrow8{6240 + 99 * 15, 0 + 70 * 15};
constexpr Point kArrow9{3600 + 99 * 15, 360 + 70 * 15};

class Story : public ::testing::Test {
 protected:
  void SetUp() override {
    run.click_tw(6840 + 700, 4440 + 700);  // the start button
    ASSERT_EQ(run.state("Form2"), "loaded and shown");
  }
  std::string enabled_timer() {
    std::string out = "none";
    for (const char* t : {"Timer1", "Timer2", "Timer3"}) {
      if (run.form("Form2").timer(t).enabled()) out = (out == "none") ? t : out + "+" + t;
    }
    return out;
  }
  void expect(const StoryState& s) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(run.visible("Form2", kWritten), s.shown);
    EXPECT_EQ(enabled_timer(), s.timer);
    for (const char* always : {"ShockwaveFlash1", "ShockwaveFlash2", "ShockwaveFlash3", "Image1", "Image2", "Image7"}) {
      EXPECT_TRUE(run.form("Form2").control(always).visible()) << always;
    }
  }
  void click(Point p) { run.click_tw(p.x, p.y); }

  ProgramRun run;
};

TEST_F(Story, StepsAndTimedAnswersFromTheOpeningToTheClosingLine) {
  expect(S0);
  EXPECT_EQ(run.focus("Form2"), "ShockwaveFlash1");
  const struct {
    Point arrow;
    const StoryState* line;
    const StoryState* answer;
  } steps[] = {{kArrow4, &S1, &S1A}, {kArrow5, &S2, &S2A}, {kArrow6, &S3, &S3A}};
  for (const auto& step : steps) {
    click(step.arrow);
    expect(*step.line);
    run.wait(milliseconds(1999));
    expect(*step.line);
    run.wait(milliseconds(1));
    expect(*step.answer);
    run.wait(milliseconds(2000 * 5));  // the timer goes on showing the same two controls
    expect(*step.answer);
  }
  run.save("story_s3a");
  click(kArrow8);
  expect(S4);
  run.save("story_s4");
  run.wait(milliseconds(10000));
  expect(S4);
  click(kArrow9);
  EXPECT_EQ(run.state("Form2"), "unloaded");
  EXPECT_EQ(run.state("Form3"), "loaded and shown");
}

TEST(StoryClock, TheLoopWakesOnceForEachFrameTimeOfTheShownMovies) {
  // The title screen's movies started at 0 ms; the story's start together 1,040 ms later (half a
  // frame time out of step with them), so their frames fall due together twelve times a second.
  // The hidden players (the title screen's, the frogs not shown yet) need no wake-up.
  ProgramRun run;
  run.wait(milliseconds(1040));
  run.click_tw(6840 + 700, 4440 + 700);  // the start button
  ASSERT_EQ(run.state("Form2"), "loaded and shown");
  const int before = run.platform.wakeups();
  run.wait(std::chrono::seconds(10));
  const int wakeups = run.platform.wakeups() - before;
  EXPECT_GE(wakeups, 12 * 10);
  EXPECT_LE(wakeups, 12 * 10 + 1);  // and the end of the wait
}

TEST_F(Story, AFrogShownAtTheThirdStepShowsTheFrameItsTimelineReached) {
  // Built with the story at 0 ms, hidden until the third step, the second frog shows the frame
  // of the first one, which was shown all along: the one its timeline has reached.
  click(kArrow4);
  run.wait(milliseconds(2000));
  click(kArrow5);
  run.wait(milliseconds(2300));
  click(kArrow6);
  expect(S3);
  const auto& shown_all_along = dynamic_cast<const player::MoviePlayer&>(run.form("Form2").player("ShockwaveFlash1").hosted());
  auto& shown_now = dynamic_cast<player::MoviePlayer&>(run.form("Form2").player("ShockwaveFlash7").hosted());
  ASSERT_EQ(run.platform.now(), milliseconds(4300));
  const int steps = 4300 * 12 / 1000;  // frames entered since it was built
  EXPECT_EQ(shown_now.frame(), steps % static_cast<int>(shown_now.movie().frames().size()));
  EXPECT_EQ(shown_now.frame(), shown_all_along.frame());
  run.app->render();
  EXPECT_EQ(shown_now.renders(), 1u) << "drawn once, at that frame, not first at an older one";
  EXPECT_EQ(shown_now.next_deadline(), runtime::Time(std::chrono::nanoseconds((steps + 1) * 1'000'000'000LL / 12 + 1)))
      << "its next frame at its own time";
}

TEST_F(Story, NoArrowBeforeItsAnswerAndADoubleClickTakesOneStep) {
  run.platform.click(kArrow4.x / 15, kArrow4.y / 15);
  run.platform.click(kArrow4.x / 15, kArrow4.y / 15);
  run.settle();
  expect(S1);
  click(kArrow5);  // where the next arrow will be: not shown yet
  expect(S1);
  run.wait(milliseconds(2000));
  expect(S1A);
}

TEST_F(Story, NoKeyMovesTheStory) {
  for (runtime::Key k : {runtime::Key::Enter, runtime::Key::Space, runtime::Key::Tab, runtime::Key::Escape}) {
    run.key(k);
  }
  run.wait(milliseconds(3000));
  expect(S0);
}

// Parts of an arrow's rectangle that a control in front covers take no step; the rest of the
// rectangle, its black margin included, does.
TEST_F(Story, CoveredPartsOfAnArrowTakeNoStep) {
  const struct Case {
    const char* what;
    int steps_before;
    Point at;
    bool steps;
  } cases[] = {
      {"question mark player over Image4", 0, {3000, 6800}, false},
      {"tadpole player ShockwaveFlash5 over Image4", 0, {2200, 7600}, false},
      {"tadpole player ShockwaveFlash6 over Image4's corner", 0, {1980, 6650}, false},
      {"Image4's uncovered black margin", 0, {3700, 8000}, true},
      {"frog player over Image6's top strip", 2, {10000, 3180}, false},
      {"Image6 below the strip", 2, {9500, 3300}, true},
      {"Label8 over Image9's upper right", 4, {5500, 600}, false},
      {"turtle player's column over Image9", 4, {3605, 1300}, false},
      {"Image9's black margin", 4, {3700, 1600}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun fresh;
    fresh.click_tw(6840 + 700, 4440 + 700);
    const Point arrows[] = {kArrow4, kArrow5, kArrow6, kArrow8};
    for (int i = 0; i < c.steps_before; ++i) {
      fresh.click_tw(arrows[i].x, arrows[i].y);
      if (i < 3) fresh.wait(milliseconds(2000));
    }
    const auto before = fresh.visible("Form2", kWritten);
    fresh.click_tw(c.at.x, c.at.y);
    if (c.steps_before == 4) {
      EXPECT_EQ(fresh.state("Form3"), c.steps ? "loaded and shown" : "no instance");
    } else {
      EXPECT_EQ(fresh.visible("Form2", kWritten) != before, c.steps);
    }
  }
}

TEST_F(Story, TheOpeningStateAsAChildSeesIt) {
  run.save("story_s0");
  // The opening caption in pale orange, the first arrow in green, nothing of the hidden captions.
  EXPECT_GT(run.count_colour_tw(360, 5040, 2655, 735, {255, 224, 192}), 40);
  EXPECT_GT(run.count_where_tw(1920 + 58 * 15, 6600 + 50 * 15, 62 * 15, 46 * 15, greenish), 200);
  EXPECT_EQ(run.count_ink_tw(5520, 6000, 2655, 700), 0) << "Label1 is hidden";
  // The animals: the mother frog green, the carp red-orange, the turtle's green and teal.
  EXPECT_GT(run.count_where_tw(9000, 1560, 1935, 1695, greenish), 200);
  EXPECT_GT(run.count_where_tw(6480, 6720, 4215, 1215, reddish), 100);
  EXPECT_GT(run.count_where_tw(1560, 1080, 2055, 1935, greenish), 200);
  // After step 1 the carp's question shows, and the opening caption is gone.
  click(kArrow4);
  EXPECT_GT(run.count_colour_tw(5520, 6000, 2655, 700, {255, 224, 192}), 40);
  EXPECT_EQ(run.count_ink_tw(360, 5040, 2655, 735), 0);
}

TEST(StoryLayout, EveryControlLiesWholeOn800By600ButTheFrogletsMargin) {
  ProgramRun run;
  run.click_tw(6840 + 700, 4440 + 700);
  for (const auto& c : run.form("Form2").controls()) {
    if (c->kind() == runtime::ControlKind::Timer) continue;
    SCOPED_TRACE(c->name());
    const runtime::RectTw b = c->box();
    EXPECT_LE(b.left + b.width, 12000);
    EXPECT_LE(b.top + b.height, 9000);
    EXPECT_GE(b.top, 0);
    EXPECT_EQ(b.left < 0, c->name() == "Image3");
  }
}

}  // namespace
}  // namespace pelkin::testing
