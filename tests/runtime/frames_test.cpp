// Frames: only the rectangles that changed are composed and presented, at any display size; what
// they show equals a frame composed whole; a screen's layer holds only the box of its captions and
// pictures, and a hidden screen holds none; the message box is presented alone and leaves the
// screen under it as it was.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/services.h"
#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

using runtime::RectPx;
using runtime::SizePx;

// kTw scales pixels to twips. tw multiplies every field by it, so a control built from a pixel
// constant covers exactly those display pixels; for example kLabel {40, 40, 200, 60} becomes
// {40*kTw, 40*kTw, 200*kTw, 60*kTw}.
constexpr int kTw = runtime::kTwipsPerPixel;

runtime::RectTw tw(const RectPx& r) { return {r.x * kTw, r.y * kTw, r.w * kTw, r.h * kTw}; }

// The screen, in display pixels (its window fills the display from the corner).
const RectPx kLabel{40, 40, 200, 60};
const RectPx kCaption{300, 200, 150, 40};
const RectPx kPicture{100, 400, 60, 40};
const RectPx kAsk{40, 500, 100, 40};
const RectPx kPlayer{500, 50, 120, 90};
const RectPx kPlayerUnderBox{450, 300, 120, 80};  // partly under the middle of an 800 by 600 display
// This is the union of kLabel, kCaption, kPicture and kAsk, with players left out. Left and top
// are 40. The right edge is the caption's 300+150=450, so the width is 410. The bottom is Ask's
// 500+40=540, so the height is 500.
const RectPx kStatics{40, 40, 410, 500};         // the box that holds every caption and picture
const RectPx kOtherLabel{10, 10, 50, 50};
// kFront lies wholly inside kBehind: 640..700 is within 600..750, and 440..490 is within 400..550.
// So a change to either one shows whether the stacking holds.
const RectPx kFront{640, 440, 60, 50};    // a player in front of the next one, inside its box
const RectPx kBehind{600, 400, 150, 150};
// Screen A's back colour 0x00403020 keeps red in its low byte, so the same colour read as rgb is
// 0x203040.
constexpr std::uint32_t kBackRgb = 0x203040;

struct Frames {
  // Both screens must be declared before start("A"). A's Load stretches its window to whatever
  // display size is passed, while its design area stays 800 by 600 pixels.
  explicit Frames(SizePx display) : program(display) {
    program.screen("A", [](TestForm& f) {
      f.handlers[{"Form", EventKind::Load}] = [](TestForm& self) {
        self.set_width(runtime::screen_width());
        self.set_height(runtime::screen_height());
      };
      f.handlers[{"Ask", EventKind::Click}] = [](TestForm&) { runtime::message_box("恭喜你，答对了！"); };
      f.on_build = [](TestForm& self) {
        self.set_area(800 * kTw, 600 * kTw);
        self.set_back(0x00403020);
        self.add_label("L1", tw(kLabel), 0x000000C0);
        self.add_label("L2", tw(kCaption), 0x00C00000).caption = "青蛙";
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPicture.w, kPicture.h);
        self.add_image("I1", tw(kPicture), picture);
        cairo_surface_destroy(picture);
        self.add_label("Ask", tw(kAsk));
        self.add_player("P1", tw(kPlayer), 0, 0x00FF00);
        self.add_player("P2", tw(kPlayerUnderBox), 1, 0x0000FF);
        self.add_player("Front", tw(kFront), 2, 0x00FF00);
        self.add_player("Behind", tw(kBehind), 3, 0xFF0000);
      };
    });
    // Screen B has a single label away from every box of A, so its layer is exactly kOtherLabel
    // whenever it is shown.
    program.screen("B", [](TestForm& f) {
      f.on_build = [](TestForm& self) {
        self.set_area(800 * kTw, 600 * kTw);
        self.add_label("L1", tw(kOtherLabel));
      };
    });
    program.start("A");
  }

  // Gives a player a new picture, as a movie frame would.
  void repaint(const char* player, std::uint32_t rgb) {
    // The tests only call this for players of screen A.
    auto& hosted = static_cast<FakeHosted&>(program.form("A").player(player).hosted());
    hosted.rgb = rgb;
    // Clearing painted is what the tests rely on to make the player count as changed. The next
    // render then presents the player's box with the new colour.
    hosted.painted = false;
  }
  // The top byte is masked off so that comparisons look at the colour alone.
  std::uint32_t rgb(int x, int y) { return program.app->frame().at(x, y) & 0xFFFFFF; }
  std::vector<std::uint32_t> pixels() {
    const runtime::FrameView f = program.app->frame();
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(f.width) * f.height);
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) out.push_back(f.at(x, y) & 0xFFFFFF);
    }
    return out;
  }
  // The frame as it is, against the same frame composed whole.
  void expect_same_as_composed_whole(const char* when) {
    // The current frame is copied first, then everything is invalidated and rendered again. The
    // two frames must match, or incremental composition has drawn something a full composition
    // would not.
    const std::vector<std::uint32_t> composed = pixels();
    program.app->invalidate_all();
    program.app->render();
    EXPECT_TRUE(composed == pixels()) << when << ": the frame differs from one composed whole";
  }
  const std::vector<RectPx>& presented() { return program.platform.last_presented(); }

  Program program;
};

TEST(Frames, APlayerHidesWhatLiesBehindItAndNothingInFront) {
  Frames frames({800, 600});
  // Only Behind changed, so only kBehind is presented. Front sits inside that box and must still
  // show its own green over it.
  frames.repaint("Behind", 0x112233);
  frames.program.app->render();
  EXPECT_EQ(frames.presented(), std::vector<RectPx>{kBehind});
  EXPECT_EQ(frames.rgb(kBehind.x + 5, kBehind.y + 5), 0x112233u);
  EXPECT_EQ(frames.rgb(kFront.x + 5, kFront.y + 5), 0x00FF00u) << "the player in front stays in front";
  frames.expect_same_as_composed_whole("the player behind changed");

  frames.repaint("Front", 0x445566);
  frames.program.app->render();
  EXPECT_EQ(frames.presented(), std::vector<RectPx>{kFront});
  EXPECT_EQ(frames.rgb(kFront.x + 5, kFront.y + 5), 0x445566u);
  frames.expect_same_as_composed_whole("the player in front changed");
}

TEST(Frames, OnlyWhatChangedIsComposedAndPresentedAtAnyDisplaySize) {
  for (SizePx display : {SizePx{800, 600}, SizePx{3840, 2160}}) {
    // The boxes are fixed in pixels, so the same expected rectangles hold on an 800 by 600 display
    // and on a 3840 by 2160 one.
    SCOPED_TRACE(display.width);
    Frames frames(display);
    EXPECT_EQ(frames.presented(), (std::vector<RectPx>{{0, 0, display.width, display.height}}))
        << "the first frame is presented whole";
    // A render with no change must not call present at all, so the count of presents stays the
    // same.
    const int count = frames.program.platform.presented();
    frames.program.app->render();
    EXPECT_EQ(frames.program.platform.presented(), count) << "nothing changed, nothing presented";

    frames.repaint("P1", 0xFF00FF);
    frames.program.app->render();
    EXPECT_EQ(frames.presented(), std::vector<RectPx>{kPlayer});
    EXPECT_EQ(frames.rgb(kPlayer.x + 5, kPlayer.y + 5), 0xFF00FFu);

    frames.program.form("A").label("L1").set_visible(false);
    frames.program.app->render();
    EXPECT_EQ(frames.presented(), std::vector<RectPx>{kLabel});
    // The point is L1's inner corner at 238,98, where no other control lies, so only the back
    // colour is left there.
    EXPECT_EQ(frames.rgb(kLabel.x + kLabel.w - 2, kLabel.y + kLabel.h - 2), kBackRgb);

    frames.repaint("P1", 0x00FFFF);
    frames.repaint("P2", 0xFFFF00);
    frames.program.app->render();
    // Two changed players give two rectangles, not their enclosing box.
    EXPECT_EQ(frames.presented(), (std::vector<RectPx>{kPlayer, kPlayerUnderBox}));
    frames.expect_same_as_composed_whole("after three changes");
  }
}

TEST(Frames, AScreensLayerHoldsItsCaptionsAndPicturesAndAHiddenScreenHoldsNone) {
  Frames frames({3840, 2160});
  runtime::Form& a = frames.program.form("A");
  EXPECT_EQ(a.layer_px(), kStatics) << "not the display";
  const std::vector<std::uint32_t> first = frames.pixels();
  // The far corner lies outside kStatics, so it is drawn from the screen's colour and not from the
  // layer.
  EXPECT_EQ(frames.rgb(3839, 2159), kBackRgb) << "beyond the layer: the screen's colour";

  // B is shown before A is hidden. After the render, A's layer is empty and B's layer holds only
  // its label.
  frames.program.form("B").show();
  a.hide();
  frames.program.app->render();
  EXPECT_EQ(a.layer_px(), RectPx{}) << "hidden";
  EXPECT_EQ(frames.program.form("B").layer_px(), kOtherLabel);

  a.show();
  frames.program.form("B").hide();
  frames.program.app->render();
  EXPECT_EQ(frames.program.form("B").layer_px(), RectPx{});
  EXPECT_EQ(a.layer_px(), kStatics);
  EXPECT_TRUE(first == frames.pixels()) << "shown again, the screen is drawn as it was";

  a.label("L1").set_visible(false);
  a.label("Ask").set_visible(false);
  frames.program.app->render();
  // Without L1 and Ask, the caption (300,200 to 450,240) and the picture (100,400 to 160,440)
  // remain. Their union is {100, 200, 350, 240}.
  EXPECT_EQ(a.layer_px(), (RectPx{100, 200, 350, 240})) << "the layer shrinks to what is still visible";
  frames.expect_same_as_composed_whole("after two captions went");
}

TEST(Frames, TheMessageBoxIsPresentedAloneInFrontAndLeavesTheScreenAsItWas) {
  Frames frames({800, 600});
  const std::vector<std::uint32_t> before = frames.pixels();
  RectPx box;
  bool checked = false;
  // The click lands inside Ask at 45,505. Its handler opens the message box, and the checks run
  // from on_idle while settle waits for the box.
  frames.program.platform.click(kAsk.x + 5, kAsk.y + 5);
  frames.program.platform.on_idle = [&] {
    // checked limits the body to one run. An ASSERT failure inside the lambda only returns from
    // the lambda, and the ASSERT_TRUE(checked) below catches that.
    if (!frames.program.app->message_box_open() || checked) return;
    checked = true;
    ASSERT_EQ(frames.presented().size(), 1u);
    box = frames.presented()[0];
    EXPECT_TRUE(box.contains(400, 300)) << "the box stands in the middle";
    const RectPx ok = frames.program.app->message_box_button();
    EXPECT_EQ(intersect(ok, box), ok) << "its button lies in it";
    // A player under the box changes: only its box is presented, and the box stays in front.
    frames.repaint("P2", 0xFFFF00);
    frames.program.app->render();
    EXPECT_EQ(frames.presented(), std::vector<RectPx>{kPlayerUnderBox});
    // For kPlayerUnderBox the point is 567,377, P2's inner bottom-right corner. It must lie
    // outside the box, so that it shows the player itself.
    const int right = kPlayerUnderBox.x + kPlayerUnderBox.w - 3, bottom = kPlayerUnderBox.y + kPlayerUnderBox.h - 3;
    ASSERT_FALSE(box.contains(right, bottom));
    EXPECT_EQ(frames.rgb(right, bottom), 0xFFFF00u) << "the player outside the box";
    EXPECT_EQ(frames.rgb(kPlayerUnderBox.x + 5, box.y + box.h - 6), 0xF0F0F0u) << "the box's body over it";
    // Enter closes the box, which ends settle.
    frames.program.platform.key(runtime::Key::Enter);
  };
  frames.program.settle();
  frames.program.platform.on_idle = nullptr;
  ASSERT_TRUE(checked);
  EXPECT_EQ(frames.presented(), std::vector<RectPx>{box}) << "closed: only where it stood";
  // P2 gets back its first colour, 0x0000FF, so any pixel that differs from before can only come
  // from the box.
  frames.repaint("P2", 0x0000FF);
  frames.program.app->render();
  EXPECT_TRUE(before == frames.pixels()) << "the screen is as it was before the box";
}

}  // namespace
}  // namespace pelkin::testing
