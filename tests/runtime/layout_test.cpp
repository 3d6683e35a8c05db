// Building a screen's picture and routing the mouse: the stacking of captions, pictures and
// players, clicks and the pointer over covered strips, displays larger and smaller than the
// layout, system colours under another colour scheme, pictures drawn pixel for pixel, and
// captions clipped to their boxes. One small screen of overlapping controls serves most tests.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/colors.h"
#include "runtime/services.h"
#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

using runtime::ControlKind;
using runtime::OleColor;

constexpr int kTw = runtime::kTwipsPerPixel;

// A record of the test layout, with its box in pixels.
struct Rec {
  ControlKind kind;
  std::string name;
  runtime::RectPx box;
  bool visible = true;
  OleColor back = 0;            // a label's box colour
  std::uint32_t player_rgb = 0;  // what a player paints
  int tab = -1;
  std::shared_ptr<cairo_surface_t> picture{};
  std::shared_ptr<const runtime::Cursor> pointer{};
  std::string caption{};
  runtime::FontSpec font{"黑体", 24, 400};
  OleColor fore = 0x00FFFFFF;
};

// A screen built from a table of records at every load; its Load fills the display, as every
// screen of the program does, or puts the window where `window` says. Every event raised is
// logged as "Control:Event".
class LayoutForm : public runtime::Form {
 public:
  LayoutForm(std::string name, OleColor back, std::vector<Rec> records, std::optional<runtime::RectPx> window)
      : Form(std::move(name)), m_back(back), m_records(std::move(records)), m_window(window) {}

  std::vector<std::string> log;

  void raise(std::string_view control, EventKind event) override {
    static const char* names[] = {"Load", "Click", "Timer", "GotFocus"};
    log.push_back(std::string(control) + ":" + names[static_cast<int>(event)]);
    if (control == "Form" && event == EventKind::Load && m_window) {
      set_left(static_cast<float>(m_window->x * kTw));
      set_top(static_cast<float>(m_window->y * kTw));
      set_width(static_cast<float>(m_window->w * kTw));
      set_height(static_cast<float>(m_window->h * kTw));
    } else if (control == "Form" && event == EventKind::Load) {
      set_left(0);
      set_top(0);
      set_width(runtime::screen_width());
      set_height(runtime::screen_height());
    }
  }

 protected:
  void build() override {
    set_back_color(m_back);
    set_design_area(0, 0, 400 * kTw, 300 * kTw);
    for (const Rec& r : m_records) {
      const int index = static_cast<int>(controls().size()) + 1;
      const runtime::RectTw box{r.box.x * kTw, r.box.y * kTw, r.box.w * kTw, r.box.h * kTw};
      runtime::Control* c = nullptr;
      switch (r.kind) {
        case ControlKind::Label: {
          auto& l = add(std::make_unique<runtime::Label>(*this, r.name, index));
          l.caption = r.caption;
          l.back_color = r.back;
          l.fore_color = r.fore;
          l.font = r.font;
          c = &l;
          break;
        }
        case ControlKind::Image: {
          auto& i = add(std::make_unique<runtime::Image>(*this, r.name, index));
          i.picture = r.picture;
          c = &i;
          break;
        }
        case ControlKind::Player: {
          auto& p = add(std::make_unique<runtime::PlayerSlot>(*this, r.name, index));
          p.set_hosted(std::make_unique<FakeHosted>(r.player_rgb));
          c = &p;
          break;
        }
        case ControlKind::Timer:
          break;
      }
      ASSERT_NE(c, nullptr) << r.name;
      c->set_box(box);
      c->set_tab_index(r.tab);
      c->init_visible(r.visible);
      c->set_pointer(r.pointer);
    }
  }

 private:
  OleColor m_back;
  std::vector<Rec> m_records;
  std::optional<runtime::RectPx> m_window;
};

// A program showing one LayoutForm on a headless display of the given size.
struct Screen {
  Screen(std::vector<Rec> records, runtime::SizePx display = {800, 600}, OleColor back = kBack,
         std::optional<runtime::RectPx> window = std::nullopt)
      : program(display) {
    program.project.screens.push_back(
        {"A", [back, records, window] { return std::make_unique<LayoutForm>("A", back, records, window); }});
    program.start("A");
  }

  LayoutForm& form() { return static_cast<LayoutForm&>(program.app->form("A")); }
  runtime::FrameView frame() {
    program.app->render();
    return program.app->frame();
  }
  std::uint32_t rgb(int x, int y) { return frame().at(x, y) & 0xFFFFFF; }

  // Clicks at a display pixel; returns the events raised and the focused player's name.
  struct Outcome {
    std::vector<std::string> log;
    std::string focus;
  };
  Outcome click(int x, int y) {
    program.app->set_focus(form(), nullptr);
    form().log.clear();
    program.platform.click(x, y);
    program.settle();
    return {form().log, form().focus() ? form().focus()->name() : "none"};
  }
  const runtime::Cursor* pointer_at(int x, int y) {
    program.platform.move(x, y);
    program.settle();
    return program.platform.pointer();
  }

  void save(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PELKIN_BUILD_DIR) / "layout_samples";
    std::filesystem::create_directories(dir);
    const runtime::FrameView f = frame();
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(f.pixels)), CAIRO_FORMAT_ARGB32, f.width,
        f.height, f.stride * 4);
    cairo_surface_write_to_png(s, (dir / name).c_str());
    cairo_surface_destroy(s);
  }

  static constexpr OleColor kBack = 0x00403020;  // rgb 20 30 40
  Program program;
};

constexpr std::uint32_t kBackRgb = 0x203040;
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

// A picture whose every pixel differs from its neighbours, so that a shift or a stretch shows.
std::uint32_t pattern(int x, int y) {
  const int r = (x * 4 + 1) & 0xFF, g = (y * 6 + 1) & 0xFF, b = (x * 7 + y * 13) % 251;
  return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}
std::shared_ptr<cairo_surface_t> make_picture(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | pattern(x, y);
  }
  cairo_surface_mark_dirty(s);
  return {s, cairo_surface_destroy};
}

std::shared_ptr<const runtime::Cursor> make_cursor(std::uint32_t argb) {
  auto c = std::make_shared<runtime::Cursor>();
  c->image.width = c->image.height = 2;
  c->image.argb.assign(4, argb);
  return c;
}

// The overlapping screen, in record order (an earlier record lies in front):
//   P1, P2      players, P1 over the left part of P2
//   P9          a hidden player over everything
//   LH          a hidden label over everything
//   L1          red label, over the top-left part of the picture I1
//   I1          a 60 by 40 picture, over the top-left part of L2
//   I2          an image without picture, over L2's bottom-right corner and the background
//   L2          blue label
struct Stack {
  std::shared_ptr<const runtime::Cursor> hand_l1 = make_cursor(0xFF0000FF), hand_i1 = make_cursor(0xFF00FF00),
                                         hand_l2 = make_cursor(0xFFFF0000), hand_hidden = make_cursor(0xFFFFFFFF);
  std::shared_ptr<cairo_surface_t> picture = make_picture(60, 40);

  std::vector<Rec> records() const {
    return {
        {.kind = ControlKind::Player, .name = "P1", .box = {190, 130, 40, 20}, .player_rgb = kGreen, .tab = 1},
        {.kind = ControlKind::Player, .name = "P2", .box = {220, 130, 40, 40}, .player_rgb = kYellow, .tab = 2},
        {.kind = ControlKind::Player, .name = "P9", .box = {100, 100, 300, 200}, .visible = false,
         .player_rgb = 0x00FFFF, .tab = 0},
        {.kind = ControlKind::Label, .name = "LH", .box = {0, 0, 400, 300}, .visible = false, .back = 0x00FF00FF,
         .tab = 3, .pointer = hand_hidden},
        {.kind = ControlKind::Label, .name = "L1", .box = {100, 100, 100, 50}, .back = 0x000000FF, .tab = 4,
         .pointer = hand_l1},
        {.kind = ControlKind::Image, .name = "I1", .box = {160, 120, 60, 40}, .picture = picture,
         .pointer = hand_i1},
        {.kind = ControlKind::Image, .name = "I2", .box = {240, 180, 60, 40}},
        {.kind = ControlKind::Label, .name = "L2", .box = {180, 140, 80, 60}, .back = 0x00FF0000, .tab = 5,
         .pointer = hand_l2},
    };
  }
};

std::uint32_t picture_at(int x, int y) { return pattern(x - 160, y - 120); }

struct StackCase {
  int x, y;
  const char* where;
  std::uint32_t rgb;
  const char* owner;  // "" for the screen itself
};

const StackCase kStackCases[] = {
    {120, 110, "L1 alone", kRed, "L1"},
    {170, 125, "L1 over I1", kRed, "L1"},
    {185, 145, "L1 over I1 and L2", kRed, "L1"},
    {195, 135, "P1 over L1 and I1", kGreen, "P1"},
    {225, 135, "P1 over P2", kGreen, "P1"},
    {229, 149, "P1 over P2 and L2, its last pixel", kGreen, "P1"},
    {245, 135, "P2 alone", kYellow, "P2"},
    {240, 160, "P2 over L2", kYellow, "P2"},
    {210, 125, "I1 alone", picture_at(210, 125), "I1"},
    {205, 150, "I1 over L2", picture_at(205, 150), "I1"},
    {219, 159, "I1's last pixel, over L2", picture_at(219, 159), "I1"},
    {215, 160, "L2 just below I1", kBlue, "L2"},
    {225, 170, "L2 just below P2", kBlue, "L2"},
    {190, 190, "L2 alone", kBlue, "L2"},
    {250, 190, "I2 without picture over L2", kBlue, "I2"},
    {280, 200, "I2 without picture alone", kBackRgb, "I2"},
    {50, 50, "the hidden label alone", kBackRgb, ""},
    {350, 250, "the hidden player and label alone", kBackRgb, ""},
    {600, 500, "the screen beyond every box", kBackRgb, ""},
};

TEST(Stacking, EarlierRecordsLieInFrontAndPlayersInFrontOfEverything) {
  Stack stack;
  Screen screen(stack.records());
  screen.save("stacking.png");
  for (const StackCase& c : kStackCases) {
    EXPECT_EQ(screen.rgb(c.x, c.y), c.rgb) << c.where << " at " << c.x << "," << c.y;
  }
}

TEST(Stacking, AClickBelongsToTheFrontMostVisibleBoxAndThePointerIsItsOwn) {
  Stack stack;
  Screen screen(stack.records());
  const std::map<std::string, const runtime::Cursor*> pointers = {
      {"L1", stack.hand_l1.get()}, {"I1", stack.hand_i1.get()}, {"L2", stack.hand_l2.get()}};
  for (const StackCase& c : kStackCases) {
    SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const std::string owner = c.owner;
    const bool player = owner == "P1" || owner == "P2";
    const Screen::Outcome out = screen.click(c.x, c.y);
    if (owner.empty() || player) {
      EXPECT_EQ(out.log, (player ? std::vector<std::string>{owner + ":GotFocus"} : std::vector<std::string>{}));
      EXPECT_EQ(out.focus, player ? owner : "none");
    } else {
      EXPECT_EQ(out.log, std::vector<std::string>{owner + ":Click"});
      EXPECT_EQ(out.focus, "none") << "a caption or picture takes no focus";
    }
    const auto it = pointers.find(owner);
    EXPECT_EQ(screen.pointer_at(c.x, c.y), it == pointers.end() ? nullptr : it->second);
  }
}

TEST(Stacking, HidingAndShowingAtRunTimeUncoversAndCoversAgain) {
  Stack stack;
  Screen screen(stack.records());
  screen.form().label("L1").set_visible(false);
  screen.form().player("P1").set_visible(false);
  EXPECT_EQ(screen.rgb(170, 125), picture_at(170, 125));
  EXPECT_EQ(screen.rgb(225, 135), kYellow);
  EXPECT_EQ(screen.rgb(120, 110), kBackRgb);
  EXPECT_EQ(screen.click(170, 125).log, std::vector<std::string>{"I1:Click"});
  EXPECT_EQ(screen.click(195, 145).log, std::vector<std::string>{"I1:Click"});
  EXPECT_EQ(screen.click(225, 135).focus, "P2");
  EXPECT_EQ(screen.pointer_at(185, 145), stack.hand_i1.get());

  screen.form().label("LH").set_visible(true);
  screen.form().label("L1").set_visible(true);
  EXPECT_EQ(screen.rgb(50, 50), 0xFF00FFu) << "the shown label covers the screen's corner";
  EXPECT_EQ(screen.rgb(170, 125), 0xFF00FFu) << "and, being earlier, the picture";
  EXPECT_EQ(screen.rgb(245, 135), kYellow) << "but never a player";
  EXPECT_EQ(screen.click(190, 190).log, std::vector<std::string>{"LH:Click"});
  EXPECT_EQ(screen.pointer_at(120, 110), stack.hand_hidden.get());
}

TEST(Stacking, ControlsOfAScreenAwayFromTheDisplayCornerDrawAndHideInPlace) {
  // The window at 100,80 pixels: every box lies that far from the display's corner.
  Stack stack;
  Screen screen(stack.records(), {800, 600}, Screen::kBack, runtime::RectPx{100, 80, 400, 300});
  for (const StackCase& c : kStackCases) {
    if (c.x + 100 < 500 && c.y + 80 < 380) {
      EXPECT_EQ(screen.rgb(c.x + 100, c.y + 80), c.rgb) << c.where;
    }
  }
  EXPECT_EQ(screen.click(120 + 100, 110 + 80).log, std::vector<std::string>{"L1:Click"});
  screen.form().label("L1").set_visible(false);
  EXPECT_EQ(screen.rgb(120 + 100, 110 + 80), kBackRgb) << "the hidden caption is gone from where it stood";
  EXPECT_EQ(screen.rgb(170 + 100, 125 + 80), picture_at(170, 125));
  screen.form().label("L1").set_visible(true);
  EXPECT_EQ(screen.rgb(170 + 100, 125 + 80), kRed);
}

TEST(Stacking, TheFirstFocusPassesOverAHiddenPlayer) {
  Stack stack;
  Screen screen(stack.records());
  ASSERT_NE(screen.form().focus(), nullptr);
  EXPECT_EQ(screen.form().focus()->name(), "P1") << "P9 holds the lowest tab index but is hidden";
}

// Display sizes ------------------------------------------------------------------------------

TEST(DisplaySize, ALargerDisplayShowsTheBackColourBeyondTheLayoutAndMovesNothing) {
  Stack stack;
  Screen screen(stack.records(), {1280, 1024});
  const runtime::FrameView f = screen.frame();
  ASSERT_EQ(f.width, 1280);
  ASSERT_EQ(f.height, 1024);
  for (auto [x, y] : {std::pair{401, 50}, {799, 599}, {800, 600}, {1279, 1023}, {1279, 0}, {0, 1023}}) {
    EXPECT_EQ(screen.rgb(x, y), kBackRgb) << x << "," << y;
  }
  for (const StackCase& c : kStackCases) {
    EXPECT_EQ(screen.rgb(c.x, c.y), c.rgb) << c.where;
  }
  EXPECT_EQ(screen.click(1200, 1000).log, std::vector<std::string>{});
}

TEST(DisplaySize, ASmallerDisplayCutsWhatLiesPastItsEdgesAndThatTakesNoClicks) {
  // 230 by 160 pixels: P2, L2 and I2 reach past the right edge, L2 and I2 past the bottom.
  Stack stack;
  Screen screen(stack.records(), {230, 160});
  const runtime::FrameView f = screen.frame();
  ASSERT_EQ(f.width, 230);
  ASSERT_EQ(f.height, 160);
  screen.save("small_display.png");
  EXPECT_EQ(screen.form().width(), 230.0f * kTw);
  // What lies on the display is drawn where the layout puts it, up to the edges.
  for (const StackCase& c : kStackCases) {
    if (c.x < 230 && c.y < 160) {
      EXPECT_EQ(screen.rgb(c.x, c.y), c.rgb) << c.where;
    }
  }
  EXPECT_EQ(screen.rgb(229, 155), kYellow) << "P2 is cut at the right edge";
  EXPECT_EQ(screen.rgb(219, 159), picture_at(219, 159)) << "I1 reaches the bottom edge";
  // The parts past the edges take no clicks, though a control lies there.
  struct Cut {
    int x, y;
    const char* what;
  };
  for (Cut c : {Cut{245, 135, "P2 right of the edge"}, Cut{190, 190, "L2 below the edge"},
                Cut{250, 190, "I2 right of and below the edges"}, Cut{195, 165, "L2 just below the edge"}}) {
    const Screen::Outcome out = screen.click(c.x, c.y);
    EXPECT_EQ(out.log, std::vector<std::string>{}) << c.what;
    EXPECT_EQ(out.focus, "none") << c.what;
  }
  EXPECT_EQ(screen.click(225, 155).focus, "P2") << "the part on the display still clicks";
  EXPECT_EQ(screen.click(190, 159).log, std::vector<std::string>{"I1:Click"});
}

// Colour schemes -----------------------------------------------------------------------------

// Switches the colour scheme for one test and puts the standard one back, whatever happens.
struct SchemeGuard {
  explicit SchemeGuard(const runtime::ColorScheme& s) { runtime::set_color_scheme(s); }
  ~SchemeGuard() { runtime::set_color_scheme(runtime::ColorScheme::standard()); }
};

constexpr OleColor kMenuText = 0x80000007, kWindowText = 0x80000008, kButtonText = 0x80000012;

struct SchemeCase {
  const char* label;
  runtime::RectPx box;
  OleColor back, fore;
};
const SchemeCase kSchemeLabels[] = {
    {"Menu", {20, 20, 120, 40}, kMenuText, kButtonText},
    {"Button", {20, 80, 120, 40}, kButtonText, kWindowText},
    {"Window", {20, 140, 120, 40}, kWindowText, kMenuText},
    {"Plain", {20, 200, 120, 40}, 0x00000000, kMenuText},
};

std::vector<Rec> scheme_records() {
  std::vector<Rec> recs;
  for (const SchemeCase& c : kSchemeLabels) {
    recs.push_back({.kind = ControlKind::Label, .name = c.label, .box = c.box, .back = c.back, .caption = "青蛙",
                    .fore = c.fore});
  }
  return recs;
}

// The pixels of a box (inset by one) whose colour is exactly `rgb`.
int count_rgb(Screen& screen, const runtime::RectPx& box, std::uint32_t rgb) {
  int n = 0;
  for (int y = box.y + 1; y < box.y + box.h - 1; ++y) {
    for (int x = box.x + 1; x < box.x + box.w - 1; ++x) n += screen.rgb(x, y) == rgb;
  }
  return n;
}

TEST(ColorScheme, TheScreenAndEachLabelBoxTakeTheirOwnSystemColour) {
  runtime::ColorScheme scheme = runtime::ColorScheme::standard();
  const std::uint32_t menu = 0xC03030, window = 0x30A040, button = 0x3040C0;
  scheme.colors[7] = menu;
  scheme.colors[8] = window;
  scheme.colors[18] = button;
  const auto resolve = [&](OleColor c) {
    return c == kMenuText ? menu : c == kWindowText ? window : c == kButtonText ? button : 0x000000u;
  };
  {
    SchemeGuard guard(scheme);
    Screen screen(scheme_records(), {800, 600}, kWindowText);
    screen.save("colour_scheme.png");
    EXPECT_EQ(screen.rgb(400, 300), window) << "the screen";
    EXPECT_EQ(screen.rgb(799, 599), window);
    for (const SchemeCase& c : kSchemeLabels) {
      SCOPED_TRACE(c.label);
      const runtime::RectPx& b = c.box;
      // The corner opposite the text is bare box; the text is drawn in the fore colour.
      EXPECT_EQ(screen.rgb(b.x + b.w - 2, b.y + b.h - 2), resolve(c.back));
      EXPECT_EQ(screen.rgb(b.x + b.w, b.y + b.h), window) << "just outside the box";
      EXPECT_GT(count_rgb(screen, b, resolve(c.fore)), 20) << "the caption's solid strokes";
    }
  }
  // With the standard scheme back, the three system colours are black again.
  Screen standard(scheme_records(), {800, 600}, kWindowText);
  EXPECT_EQ(standard.rgb(400, 300), 0x000000u);
  for (const SchemeCase& c : kSchemeLabels) {
    EXPECT_EQ(standard.rgb(c.box.x + c.box.w - 2, c.box.y + c.box.h - 2), 0x000000u) << c.label;
  }
}

// Pictures and captions ----------------------------------------------------------------------

struct PictureCase {
  const char* what;
  runtime::RectPx box;
  int picture_w, picture_h;  // 0 for an image without picture
};

const PictureCase kPictureCases[] = {
    {"a box the picture's size", {50, 40, 60, 40}, 60, 40},
    {"a box larger than the picture: no stretching", {50, 40, 90, 70}, 60, 40},
    {"a box smaller than the picture: cut at the box", {50, 40, 35, 25}, 60, 40},
    {"a box beginning left of the screen", {-16, 40, 60, 40}, 60, 40},
    {"an image without picture", {50, 40, 60, 40}, 0, 0},
};

TEST(Pictures, DrawnPixelForPixelFromTheBoxCornerAndNothingOutside) {
  for (const PictureCase& c : kPictureCases) {
    SCOPED_TRACE(c.what);
    std::vector<Rec> recs{{.kind = ControlKind::Image, .name = "Image1", .box = c.box,
                           .picture = c.picture_w ? make_picture(c.picture_w, c.picture_h) : nullptr}};
    Screen screen(recs, {200, 160});
    int mismatches = 0;
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 200; ++x) {
        const int px = x - c.box.x, py = y - c.box.y;
        const bool in_box = px >= 0 && py >= 0 && px < c.box.w && py < c.box.h;
        const bool in_picture = px < c.picture_w && py < c.picture_h;
        const std::uint32_t want = in_box && in_picture ? pattern(px, py) : kBackRgb;
        if (screen.rgb(x, y) != want && ++mismatches <= 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << screen.rgb(x, y) << ", not " << want;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(Captions, TheTextIsCutAtTheBoxAndNothingIsDrawnOutsideIt) {
  // 24 points is 32 pixels a line: a 100 by 50 box holds three characters to a line and cuts the
  // second line of four through its middle.
  const runtime::RectPx box{40, 30, 100, 50};
  std::vector<Rec> recs{{.kind = ControlKind::Label, .name = "Label1", .box = box, .back = 0x00000080,
                         .caption = "小学语文课件小学语文课件", .font = {"黑体", 24, 400},
                         .fore = 0x00FFFFFF}};
  Screen screen(recs, {200, 140});
  screen.save("caption_cut.png");
  const std::uint32_t back = 0x800000;
  int outside = 0, ink_second_line = 0, ink_below_cut = 0;
  for (int y = 0; y < 140; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t p = screen.rgb(x, y);
      const bool in_box = x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h;
      if (!in_box) {
        outside += p != kBackRgb;
      } else if (p != back) {
        if (y >= box.y + 32) ++ink_second_line;
        if (y >= box.y + 44) ++ink_below_cut;
      }
    }
  }
  EXPECT_EQ(outside, 0) << "pixels outside the box that are not the screen's colour";
  EXPECT_GT(ink_second_line, 50) << "the second line starts at the font's line pitch";
  EXPECT_GT(ink_below_cut, 5) << "the second line is drawn down to the box's edge, then cut";
}

}  // namespace
}  // namespace pelkin::testing
