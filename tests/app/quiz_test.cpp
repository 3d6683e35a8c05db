// The quiz: the answers and their message boxes, what takes no click, the hand pointer, replay
// and exit, and a small display.

#include "screens/quiz/form3.h"
#include "tests/app/program_fixture.h"

namespace pelkin::testing {
namespace {

struct Point {
  int x, y;  // twips
};
constexpr Point kAnswerA{2527, 4327}, kAnswerB{6487, 4447}, kAnswerC{10087, 4447};
constexpr Point kReplay{3067, 8047}, kExit{10027, 8167};

// From the title screen through the story to the quiz, clicking the middle of each drawn arrow.
// On a 640 by 480 display the first and third arrows lie off the screen: their rectangles' black
// strips that remain on it take the clicks.
void walk_to_quiz(ProgramRun& run, bool from_title = true, bool small_display = false) {
  if (from_title) run.click_tw(7600, 5100);
  const Point first = small_display ? Point{150 * 15, 470 * 15} : Point{1920 + 88 * 15, 6600 + 72 * 15};
  const Point third = small_display ? Point{635 * 15, 260 * 15} : Point{9480 + 87 * 15, 3120 + 65 * 15};
  const Point arrows[] = {first, {840 + 87 * 15, 3360 + 65 * 15}, third, {6240 + 99 * 15, 70 * 15},
                          {3600 + 99 * 15, 360 + 70 * 15}};
  for (int i = 0; i < 5; ++i) {
    run.click_tw(arrows[i].x, arrows[i].y);
    if (i < 3) run.wait(milliseconds(2000));
  }
}

class Quiz : public ::testing::Test {
 protected:
  void SetUp() override {
    walk_to_quiz(run);
    ASSERT_EQ(run.state("Form3"), "loaded and shown");
  }
  void answer(Point p) {
    run.platform.click(p.x / 15, p.y / 15);
    run.platform.key(runtime::Key::Enter);
    run.settle();
  }
  const std::vector<std::string>& boxes() { return run.app->message_log(); }
  ProgramRun run;
};

TEST_F(Quiz, EachAnswerShowsItsOwnTextInAnyOrder) {
  const std::string wrong(screens::kWrongAnswer), right(screens::kRightAnswer);
  for (Point p : {kAnswerA, kAnswerC, kAnswerB, kAnswerC, kAnswerA, kAnswerB}) answer(p);
  EXPECT_EQ(boxes(), (std::vector<std::string>{wrong, right, wrong, right, wrong, wrong}));
  EXPECT_EQ(run.state("Form3"), "loaded and shown");
  EXPECT_FALSE(run.app->message_box_open());
}

TEST_F(Quiz, WhileABoxIsOpenCaptionsTakeNoClick) {
  run.platform.click(kAnswerA.x / 15, kAnswerA.y / 15);
  bool was_open = false;
  run.platform.on_idle = [&] {
    if (!run.app->message_box_open()) return;
    run.platform.on_idle = nullptr;
    was_open = true;
    run.save("quiz_message_box");
    // The box covers the middle of the screen; these captions stand outside it.
    EXPECT_GT(run.count_colour_tw(4000, 3000, 4000, 3000, {240, 240, 240}, 8), 5000);
    for (Point p : {kAnswerB, kAnswerC, kReplay, kExit}) run.platform.click(p.x / 15, p.y / 15);
    run.platform.key(runtime::Key::Enter);
  };
  run.settle();
  EXPECT_TRUE(was_open);
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_EQ(run.state("Form3"), "loaded and shown");
  EXPECT_FALSE(run.app->ended());
  answer(kAnswerC);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes().back(), std::string(screens::kRightAnswer));
}

TEST_F(Quiz, ClicksOffTheFiveCaptionsRunNothing) {
  const Point places[] = {
      {5000, 1500},          // the question
      {11500, 3000},         // the background
      {7800, 3000},          // the tadpole player over the question's corner
      {2000, 5800},          // the carp
      {6500, 5500},          // the turtle
      {10000, 5700},         // the frog
      {2400, 900},           // the question mark
      {1500, 8000},          // the running arrow beside the replay caption
      {9000, 8100},          // the door beside the exit caption
      {2045, 8000},          // the replay caption's strip under its player
      {9485, 8100},          // the exit caption's strip under its player
  };
  for (Point p : places) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    run.click_tw(p.x, p.y);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(run.state("Form3"), "loaded and shown");
    EXPECT_FALSE(run.app->ended());
  }
}

TEST_F(Quiz, TheHandShowsOverTheFiveCaptionsOnly) {
  for (Point p : {kAnswerA, kAnswerB, kAnswerC, kReplay, kExit, Point{2070, 8000}}) {
    run.move_tw(p.x, p.y);
    ASSERT_NE(run.platform.pointer(), nullptr) << p.x << "," << p.y;
    EXPECT_EQ(run.platform.pointer()->hot_x, 16);
    EXPECT_EQ(run.platform.pointer()->hot_y, 16);
  }
  for (Point p : {Point{2045, 8000}, Point{9485, 8100}, Point{5000, 1500}, Point{11500, 3000}}) {
    run.move_tw(p.x, p.y);
    EXPECT_EQ(run.platform.pointer(), nullptr) << p.x << "," << p.y;
  }
}

TEST_F(Quiz, ReplayStartsTheStoryAfreshAnyNumberOfTimes) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    run.click_tw(kReplay.x, kReplay.y);
    EXPECT_EQ(run.state("Form3"), "unloaded");
    EXPECT_EQ(run.state("Form2"), "loaded and shown");
    EXPECT_EQ(run.state("Form1"), "loaded and hidden");
    EXPECT_TRUE(run.form("Form2").control("Image4").visible());
    EXPECT_TRUE(run.form("Form2").control("Label7").visible());
    EXPECT_FALSE(run.form("Form2").control("Label8").visible());
    for (const char* t : {"Timer1", "Timer2", "Timer3"}) EXPECT_FALSE(run.form("Form2").timer(t).enabled());
    EXPECT_EQ(run.focus("Form2"), "ShockwaveFlash1");
    walk_to_quiz(run, false);
    EXPECT_EQ(run.state("Form3"), "loaded and shown");
    EXPECT_EQ(run.focus("Form3"), "ShockwaveFlash1");
    answer(kAnswerC);
  }
  EXPECT_EQ(run.form("Form1").load_count(), 1);
  EXPECT_EQ(run.form("Form2").load_count(), 4);
  EXPECT_EQ(run.form("Form3").load_count(), 4);
}

TEST_F(Quiz, ExitEndsTheProgramWithTheTitleScreenStillLoaded) {
  EXPECT_EQ(run.state("Form1"), "loaded and hidden");
  run.platform.click(kExit.x / 15, kExit.y / 15);
  run.platform.click(kAnswerA.x / 15, kAnswerA.y / 15);  // never reached
  run.settle();
  EXPECT_TRUE(run.app->ended());
  EXPECT_TRUE(boxes().empty());
}

// The window stays off the taskbar whichever screen it shows.
TEST(QuizTaskbar, EveryScreenOnTheWayAsksForNoTaskbarButton) {
  ProgramRun run;
  std::vector<std::optional<bool>> asked{run.platform.taskbar_button()};
  run.click_tw(7600, 5100);
  asked.push_back(run.platform.taskbar_button());
  walk_to_quiz(run, false);
  ASSERT_EQ(run.state("Form3"), "loaded and shown");
  asked.push_back(run.platform.taskbar_button());
  EXPECT_EQ(asked, (std::vector<std::optional<bool>>{false, false, false}));
}

TEST_F(Quiz, TheScreenAsAChildSeesIt) {
  run.save("quiz");
  // Red answers on blue boxes, the dark red question, the red commands.
  EXPECT_GT(run.count_colour_tw(1680, 4080, 1695, 495, {0, 0, 255}), 500);
  EXPECT_GT(run.count_colour_tw(1680, 4080, 1695, 495, {255, 0, 0}), 40);
  EXPECT_GT(run.count_colour_tw(3360, 960, 3800, 2295, {192, 0, 0}), 300);
  EXPECT_GT(run.count_colour_tw(2040, 7800, 2055, 495, {255, 0, 0}), 60);
  EXPECT_GT(run.count_colour_tw(9495, 7920, 1080, 495, {255, 0, 0}), 30);
}

TEST(QuizSmallDisplay, OnA640By480DisplayTheCommandsCannotBeClicked) {
  ProgramRun run({640, 480});
  walk_to_quiz(run, true, true);
  ASSERT_EQ(run.state("Form3"), "loaded and shown");
  for (const char* c : {"Label5", "Label6"}) EXPECT_GE(run.form("Form3").control(c).box().top, 7200) << c;
  run.platform.click(kReplay.x / 15, 479);
  run.platform.click(kExit.x / 15, 479);
  run.settle();
  EXPECT_EQ(run.state("Form3"), "loaded and shown");
  EXPECT_FALSE(run.app->ended());
}

}  // namespace
}  // namespace pelkin::testing
