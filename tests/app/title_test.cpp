// The title screen: the first focus, what opens the story and what does not, how it looks, the
// display sizes, the song and the start button's sounds.

#include "runtime/controls.h"
#include "runtime/text.h"
#include "tests/app/program_fixture.h"

namespace pelkin::testing {
namespace {

// Each point carries a label for SCOPED_TRACE or for the message after a failed expectation, so a
// failure names the place clicked. A 640-pixel-wide form measures 9600 twips, so 15 twips make a
// pixel.
struct Point {
  const char* what;
  int x, y;  // twips
};

TEST(Title, WaitsForTheChildWithTheFocusOnTheFirstTadpole) {
  // Ten seconds with no input must leave Form2 uncreated and the focus where it began: nothing
  // timed on the title screen opens the story or moves the focus.
  ProgramRun run;
  EXPECT_EQ(run.focus("Form1"), "ShockwaveFlash2");
  run.wait(milliseconds(10000));
  EXPECT_EQ(run.state("Form1"), "loaded and shown");
  EXPECT_EQ(run.state("Form2"), "no instance");
  EXPECT_EQ(run.focus("Form1"), "ShockwaveFlash2");
}

TEST(Title, AClickAnywhereOnTheStartButtonsPlayerOpensTheStory) {
  // The corners are the first and last twips inside the player's box: it starts at 6840, 4440 and
  // is 1575 by 1455 twips, so its last twip is at 8414, 5894.
  const Point points[] = {
      {"the button's middle", 6840 + 787, 4440 + 727},
      {"the player's top-left corner", 6841, 4441},
      {"the player's bottom-right corner", 8414, 5894},
      {"the strip over the caption", 6900, 5200},
      {"the empty stage at the bottom", 7600, 5850},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    // A fresh run for each point, because the first story opened would hide Form1 and leave
    // nothing for the next click to reach.
    ProgramRun run;
    run.click_tw(p.x, p.y);
    EXPECT_EQ(run.state("Form2"), "loaded and shown");
    EXPECT_EQ(run.state("Form1"), "loaded and hidden");
    EXPECT_EQ(run.app->active_form()->name(), "Form2");
  }
}

TEST(Title, ClicksOnCaptionsAndTheBackgroundRunNothing) {
  // One run serves every point: since no click opens the story, the focus check after each one
  // also shows that no earlier click moved the focus.
  ProgramRun run;
  const Point points[] = {
      {"开始 left of the strip", 6500, 5200}, {"the title", 5000, 3000},  {"the subject line", 1000, 700},
      {"the maker's name", 2600, 8000},     {"the e-mail address", 9500, 7800}, {"the background", 11000, 1000},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    run.click_tw(p.x, p.y);
    EXPECT_EQ(run.state("Form2"), "no instance");
    EXPECT_EQ(run.focus("Form1"), "ShockwaveFlash2");
  }
}

TEST(Title, ClicksOnTheOtherPlayersMoveOnlyTheFocus) {
  ProgramRun run;
  const struct {
    Point at;
    const char* focus;
  } steps[] = {{{"still tadpole", 3000, 2100}, "ShockwaveFlash3"},
               {{"e-mail sign", 8150, 7800}, "ShockwaveFlash5"},
               {{"swimming tadpole", 4400, 4100}, "ShockwaveFlash2"}};
  // The steps run in order, and the third brings the focus back to ShockwaveFlash2, where it
  // began.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at.what);
    run.click_tw(s.at.x, s.at.y);
    EXPECT_EQ(run.focus("Form1"), s.focus);
    EXPECT_EQ(run.state("Form2"), "no instance");
  }
  // After the focus has moved around, a click on the start button still opens the story.
  run.click_tw(7600, 5100);
  EXPECT_EQ(run.state("Form2"), "loaded and shown");
}

TEST(Title, TabReachingTheStartButtonOpensTheStory) {
  ProgramRun run;
  // The first Tab moves the focus from ShockwaveFlash2 to ShockwaveFlash3; the second reaches the
  // start button, and that alone opens the story.
  run.key(runtime::Key::Tab);
  EXPECT_EQ(run.focus("Form1"), "ShockwaveFlash3");
  EXPECT_EQ(run.state("Form2"), "no instance");
  run.key(runtime::Key::Tab);
  EXPECT_EQ(run.state("Form2"), "loaded and shown");
  EXPECT_EQ(run.state("Form1"), "loaded and hidden");
}

TEST(Title, TheScreenAsAChildSeesIt) {
  ProgramRun run;
  run.wait(milliseconds(500));
  run.save("title");
  // Each count sets a lower bound on pixels of a caption's colour inside its box, so small shifts
  // in the text still pass.
  const Rgb dark_green{0, 128, 0}, dark_red{192, 0, 0}, blue{0, 0, 255};
  EXPECT_GT(run.count_colour_tw(240, 360, 5055, 1095, dark_green), 200) << "subject line";
  EXPECT_GT(run.count_colour_tw(3000, 2760, 6375, 855, dark_red), 500) << "title";
  EXPECT_GT(run.count_colour_tw(6000, 4920, 840, 615, dark_red), 50) << "开始";
  for (const Point& credit : {Point{"制作：", 840, 7800}, Point{"name", 2040, 7800}, Point{"date", 3720, 7800},
                              Point{"e-mail", 8640, 7680}, Point{"contact", 9360, 8160}}) {
    EXPECT_GT(run.count_colour_tw(credit.x, credit.y, 1400, 600, blue), 30) << credit.what;
  }
  EXPECT_GT(run.count_ink_tw(3840, 3720, 1215, 855), 100) << "swimming tadpole";
  EXPECT_GT(run.count_ink_tw(2520, 1680, 1095, 975), 100) << "still tadpole";
  EXPECT_GT(run.count_where_tw(6840, 4440, 1575, 1455, reddish), 100) << "start button";
  EXPECT_GT(run.count_ink_tw(7920, 7440, 495, 855), 20) << "e-mail sign";
  // The title's 64-pixel line is cut at its 57-pixel box: nothing of it below the box.
  EXPECT_EQ(run.count_colour_tw(3000, 2760 + 855, 6375, 60, dark_red, 60), 0);
  // Label8's box reaches past 800 pixels: it is cut at the frame's edge.
  EXPECT_EQ(run.app->frame().width, 800);
}

TEST(Title, EachCreditIsOneLineAndTheContactEndsInsideAn800PixelDisplay) {
  ProgramRun run;
  for (const char* credit : {"Label5", "Label7", "Label8"}) {
    const auto& label = dynamic_cast<const runtime::Label&>(run.form("Form1").control(credit));
    // A line count of 1 at the label's pixel width means the caption does not wrap.
    EXPECT_EQ(runtime::caption_line_count(label.caption, label.font, label.box_px().w), 1) << credit;
  }
  // Label8's box runs to x 833; a wider display shows all of it, at the same place.
  const int left = 9360, top = 8160, width = 3135, height = 615;
  // Left 9360 is pixel 624, and the width of 3135 twips is 209 pixels, so the box ends at pixel
  // 833; a 1024-pixel display shows all of it.
  ProgramRun wide({1024, 768});
  const int right = wide.ink_right_tw(left, top, width, height);
  EXPECT_GT(right, 700) << "the contact line shows";
  EXPECT_LT(right, 800) << "the contact line's ink ends inside 800 pixels";
  const Rgb blue{0, 0, 255};
  // Equal counts on the two displays mean the 800-pixel display cuts none of the line's blue
  // pixels.
  EXPECT_EQ(run.count_colour_tw(left, top, width, height, blue, 200),
            wide.count_colour_tw(left, top, width, height, blue, 200))
      << "800 by 600 shows every pixel of the line";
}

TEST(Title, OnA640By480DisplayTheBottomLineLiesBelowTheEdge) {
  ProgramRun run({640, 480});
  // 640 by 480 pixels at 15 twips each gives a form of 9600 by 7200 twips.
  EXPECT_EQ(run.form("Form1").width(), 9600.0f);
  EXPECT_EQ(run.form("Form1").height(), 7200.0f);
  for (const char* whole : {"Label1", "Label2", "ShockwaveFlash2", "ShockwaveFlash3", "Label3", "ShockwaveFlash4"}) {
    const runtime::RectTw b = run.form("Form1").control(whole).box();
    EXPECT_LE(b.left + b.width, 9600) << whole;
    EXPECT_LE(b.top + b.height, 7200) << whole;
  }
  for (const char* below : {"Label4", "Label5", "Label6", "Label7", "Label8", "ShockwaveFlash5"}) {
    // These controls start at or below the bottom edge, so none of them shows.
    EXPECT_GE(run.form("Form1").control(below).box().top, 7200) << below;
  }
  EXPECT_GT(run.count_colour_tw(240, 360, 5055, 1095, {0, 128, 0}), 200);
  // The start button lies inside the small display, so the story still opens.
  run.click_tw(7600, 5100);
  EXPECT_EQ(run.state("Form2"), "loaded and shown");
  EXPECT_EQ(run.form("Form2").width(), 9600.0f);
}

TEST(Title, TheSongStartsWithTheProgramOnceAndGoesOnUnderTheStory) {
  ProgramRun run;
  ASSERT_EQ(run.platform.sounds().size(), 1u);
  const auto& song = *run.platform.sounds()[0].sound;
  EXPECT_EQ(run.platform.sounds()[0].at, runtime::Time{0});
  EXPECT_EQ(song.rate, 44100);
  EXPECT_EQ(song.channels, 2);
  // The frame count divided by the rate gives the song's length, about 92.8 seconds.
  EXPECT_NEAR(static_cast<double>(song.frames) / song.rate, 92.81, 0.1);
  run.wait(milliseconds(100000));
  run.click_tw(7600, 5100);
  run.wait(milliseconds(100000));
  std::size_t songs = 0;
  // Counting sounds at 44100 Hz skips the start button's 11025 Hz clicks. After 200 seconds, past
  // the song's end, and a change of screen, there is still one song: it was never started again.
  for (const auto& s : run.platform.sounds()) songs += s.sound->rate == 44100;
  EXPECT_EQ(songs, 1u);
}

TEST(Title, TheStartButtonClicksWhenThePointerEntersAndLeaves) {
  ProgramRun run;
  // The count is taken after the run starts, so the song already playing is not counted.
  const std::size_t before = run.platform.sounds().size();
  run.move_tw(7600, 5100);  // over the button
  run.move_tw(1000, 1000);  // away
  const auto& sounds = run.platform.sounds();
  ASSERT_EQ(sounds.size(), before + 2);
  for (std::size_t i = before; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].sound->rate, 11025);
    EXPECT_EQ(sounds[i].sound->channels, 1);
  }
}

}  // namespace
}  // namespace pelkin::testing
