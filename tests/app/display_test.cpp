// A large display: the whole program at 3840 by 2160 shows in its top-left 800 by 600 pixels
// exactly what an 800 by 600 display shows and the screen's colour far beyond, through the
// title, the story and the quiz; a movie frame presents only players' boxes, and the message box
// stands in the middle of the display.

#include "tests/app/program_fixture.h"

namespace pelkin::testing {
namespace {

constexpr runtime::SizePx kSmall{800, 600}, kLarge{3840, 2160};

struct Step {
  const char* name;
  int x, y;  // the click, in display pixels (none when negative)
  int wait_ms;
};
// The start button, each arrow of the story and its answer two seconds later, and the quiz.
const Step kSteps[] = {
    {"title", -1, -1, 500}, {"story", 506, 340, 300},   {"step 1", 216, 512, 300}, {"answer 1", -1, -1, 2000},
    {"step 2", 143, 289, 300}, {"answer 2", -1, -1, 2000}, {"step 3", 719, 273, 300}, {"answer 3", -1, -1, 2000},
    {"step 4", 515, 70, 300},  {"quiz", 339, 94, 300},
};

// The frame's top-left 800 by 600 pixels.
std::vector<std::uint32_t> shared_part(const runtime::FrameView& f) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < kSmall.height; ++y) {
    for (int x = 0; x < kSmall.width; ++x) out.push_back(f.at(x, y) & 0xFFFFFF);
  }
  return out;
}

// Whether the frame is one colour from (x0, y0) to its far corner.
bool one_colour_from(const runtime::FrameView& f, int x0, int y0) {
  const std::uint32_t c = f.at(f.width - 1, f.height - 1) & 0xFFFFFF;
  for (int y = y0; y < f.height; ++y) {
    for (int x = x0; x < f.width; ++x) {
      if ((f.at(x, y) & 0xFFFFFF) != c) return false;
    }
  }
  return true;
}

// Whether each rectangle presented last lies inside the box of a visible player of a shown screen
// (or inside the bounds of the overlapping players' boxes it joins).
bool presented_only_players(ProgramRun& run) {
  for (const runtime::RectPx& r : run.platform.last_presented()) {
    runtime::RectPx players;
    for (const char* screen : {"Form1", "Form2", "Form3"}) {
      runtime::Form* form = run.instance(screen);
      if (!form || form->state() != runtime::FormState::Shown) continue;
      const runtime::RectPx window = form->window_px();
      for (const auto& c : form->controls()) {
        if (c->kind() != runtime::ControlKind::Player || !c->visible()) continue;
        const runtime::RectPx box = c->box_px();
        const runtime::RectPx on_display{box.x + window.x, box.y + window.y, box.w, box.h};
        if (runtime::intersect(r, on_display).empty()) continue;
        players = runtime::bounding(players, on_display);
      }
    }
    if (runtime::intersect(r, players) != r) {
      ADD_FAILURE() << "presented " << r.x << "," << r.y << " " << r.w << "x" << r.h;
      return false;
    }
  }
  return true;
}

// Walks the program through kSteps; `look` sees it after each, then the clock goes on 200 ms.
// Returns where the message box of an answer stood when it opened.
template <class Look>
runtime::RectPx walk(ProgramRun& run, Look look) {
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    if (step.x >= 0) run.platform.click(step.x, step.y);
    run.wait(milliseconds(step.wait_ms));
    run.app->render();
    look(step);
  }
  runtime::RectPx box;
  run.platform.click(168, 288);
  run.platform.on_idle = [&run, &box] {
    if (!run.app->message_box_open()) return;
    run.platform.on_idle = nullptr;
    if (run.platform.last_presented().size() == 1) box = run.platform.last_presented()[0];
    run.platform.key(runtime::Key::Enter);
  };
  run.settle();
  EXPECT_EQ(run.app->message_log().size(), 1u);
  return box;
}

TEST(LargeDisplay, ShowsWhatTheSmallOneShowsAndPresentsOnlyTheMovies) {
  // One program at a time: the screens' handlers reach the program that runs now.
  std::vector<std::vector<std::uint32_t>> seen;
  runtime::RectPx small_box;
  {
    ProgramRun small(kSmall);
    small_box = walk(small, [&](const Step&) {
      seen.push_back(shared_part(small.app->frame()));
      small.wait(milliseconds(200));
    });
    seen.push_back(shared_part(small.app->frame()));
  }
  ProgramRun large(kLarge);
  std::size_t i = 0;
  const runtime::RectPx large_box = walk(large, [&](const Step&) {
    ASSERT_EQ(large.app->frame().width, kLarge.width);
    EXPECT_TRUE(shared_part(large.app->frame()) == seen[i++]) << "the top-left part differs";
    EXPECT_TRUE(one_colour_from(large.app->frame(), 1200, 900)) << "beyond the layout: the screen's colour";
    // Movie frames come every few dozen milliseconds: look at each one's present.
    int presents = 0;
    for (int ms = 0; ms < 200; ms += 5) {
      const int before = large.platform.presented();
      large.wait(milliseconds(5));
      if (large.platform.presented() == before) continue;
      ++presents;
      EXPECT_TRUE(presented_only_players(large)) << "at " << ms << " ms";
    }
    EXPECT_GT(presents, 0) << "the movies went on";
  });
  EXPECT_TRUE(shared_part(large.app->frame()) == seen[i]) << "after the box closed";
  // The same box, in the middle of either display.
  EXPECT_EQ(large_box.w, small_box.w);
  EXPECT_EQ(large_box.h, small_box.h);
  EXPECT_NEAR(large_box.x + large_box.w / 2, kLarge.width / 2, 1);
  EXPECT_NEAR(large_box.y + large_box.h / 2, kLarge.height / 2, 1);
}

}  // namespace
}  // namespace pelkin::testing
