// Captions: line breaking of the layouts' captions, font resolution, colour, line pitch and
// clipping to the box.

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/fontconfig_map.h"
#include "runtime/fonts.h"
#include "runtime/text.h"

namespace pelkin::runtime {
namespace {

const FontSpec kStoryFont{"仿宋_GB2312", 15.75, 700};
const FontSpec kQuestionFont{"黑体", 24, 400};
const FontSpec kTitleFont{"楷体_GB2312", 48, 700};
const FontSpec kAnswerFont{"宋体", 21.75, 400};

const char kQuestion[] = "   想一想，究竟谁是Quilla的妈妈？（请用鼠标选择正确答案）";

// An RGB surface to draw captions into, with the box at (`box_x`, `box_y`) and every other pixel
// pre-filled with a marker colour so that drawing outside the box shows.
class Canvas {
 public:
  static constexpr std::uint32_t kMarker = 0x123456;

  Canvas(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), cr_(cairo_create(surface_)) {
    fill(0, 0, width, height, kMarker);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void fill(int x, int y, int w, int h, std::uint32_t rgb) {
    cairo_rectangle(cr_, x, y, w, h);
    cairo_set_source_rgb(cr_, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_fill(cr_);
  }

  // Fills the box with `back` and draws the caption into it, as a caption box does.
  void caption(int x, int y, std::string_view text, const FontSpec& font, std::uint32_t fore, std::uint32_t back,
               int w, int h) {
    fill(x, y, w, h, back);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    draw_caption(cr_, text, font, fore, w, h);
    cairo_restore(cr_);
    cairo_surface_flush(surface_);
  }

  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  std::uint32_t at(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  void save(const std::string& name) const {
    const std::filesystem::path dir = std::filesystem::path(PELKIN_BUILD_DIR) / "text_samples";
    std::filesystem::create_directories(dir);
    cairo_surface_write_to_png(surface_, (dir / name).c_str());
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The rows and columns that hold ink (any pixel other than `back`) inside a rectangle.
struct Ink {
  int left = -1, top = -1, right = -1, bottom = -1;
  int pixels = 0;
  bool any() const { return pixels > 0; }
};

Ink find_ink(const Canvas& canvas, int x0, int y0, int w, int h, std::uint32_t back) {
  Ink ink;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (canvas.at(x, y) == back) continue;
      if (ink.pixels++ == 0) {
        ink.left = ink.right = x;
        ink.top = y;
      }
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.bottom = y;
    }
  }
  return ink;
}

std::vector<std::string> layout_lines(std::string_view caption, const FontSpec& font, int width) {
  ContextPtr context = make_font_context();
  LayoutPtr layout = make_caption_layout(context.get(), caption, font, width);
  const char* text = pango_layout_get_text(layout.get());
  std::vector<std::string> lines;
  for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l != nullptr; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    lines.emplace_back(text + line->start_index, static_cast<std::size_t>(line->length));
  }
  return lines;
}

// Logical widths, in pixels, of each line of the caption, and of the same text laid out alone.
struct LineWidths {
  int wrapped;
  int alone;
};

std::vector<LineWidths> line_widths(std::string_view caption, const FontSpec& font, int width) {
  ContextPtr context = make_font_context();
  LayoutPtr layout = make_caption_layout(context.get(), caption, font, width);
  const char* text = pango_layout_get_text(layout.get());
  std::vector<LineWidths> widths;
  for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l != nullptr; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    PangoRectangle wrapped;
    pango_layout_line_get_pixel_extents(line, nullptr, &wrapped);
    // A wrapped line does not count the blank it breaks at.
    std::string_view own(text + line->start_index, static_cast<std::size_t>(line->length));
    while (!own.empty() && own.back() == ' ') own.remove_suffix(1);
    LayoutPtr alone = make_caption_layout(context.get(), own, font, 100000);
    PangoRectangle whole;
    pango_layout_get_pixel_extents(alone.get(), nullptr, &whole);
    widths.push_back({wrapped.width, whole.width});
  }
  return widths;
}

struct WrapCase {
  const char* name;
  std::string caption;
  FontSpec font;
  int width;
  std::vector<std::string> lines;
};

class CaptionWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(CaptionWrapTest, BreaksIntoTheExpectedLines) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(layout_lines(c.caption, c.font, c.width), c.lines);
  EXPECT_EQ(caption_line_count(c.caption, c.font, c.width), static_cast<int>(c.lines.size()));
}

TEST_P(CaptionWrapTest, NoLineIsWiderThanTheBoxOrCarriesAHyphen) {
  const WrapCase& c = GetParam();
  for (const LineWidths& w : line_widths(c.caption, c.font, c.width)) {
    EXPECT_LE(w.wrapped, c.width);
    // An inserted hyphen would make the wrapped line wider than its own text.
    EXPECT_EQ(w.wrapped, w.alone);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionWrapTest,
    testing::Values(
        // 23 full-width characters, 12 to a 257-pixel line.
        WrapCase{"TurtleAnswer", "我不是你的妈妈，你妈妈有两只大眼睛，披着绿衣裳", kStoryFont, 257,
                 {"我不是你的妈妈，你妈妈有", "两只大眼睛，披着绿衣裳"}},
        // 8 full-width characters to a 177-pixel line.
        WrapCase{"CarpQuestion", "鲤鱼阿姨，我妈妈在哪里？", kStoryFont, 177, {"鲤鱼阿姨，我妈妈", "在哪里？"}},
        WrapCase{"FrogAnswer", "好孩子，你已经长成青蛙了，快跳上来吧！", kStoryFont, 177,
                 {"好孩子，你已经长", "成青蛙了，快跳上", "来吧！"}},
        WrapCase{"Call", "妈妈，妈妈！", kStoryFont, 177, {"妈妈，妈妈！"}},
        WrapCase{"Opening", "到底谁是我们的妈妈呢？", kStoryFont, 177, {"到底谁是我们的妈", "妈呢？"}},
        WrapCase{"Closing", "我要跟着妈妈去捉害虫！", kStoryFont, 177, {"我要跟着妈妈去捉", "害虫！"}},
        // Leading blanks stay; the Latin name moves whole to the next line.
        WrapCase{"QuizQuestion", kQuestion, kQuestionFont, 321,
                 {"   想一想，究竟谁是", "Quilla的妈妈？（请用", "鼠标选择正确答案）"}},
        WrapCase{"Title", "Morvane", kTitleFont, 425, {"Morvane"}},
        WrapCase{"AnswerWithTwoBlanks", "A  鲤鱼", kAnswerFont, 113, {"A  鲤鱼"}},
        // Lines break at a blank between Latin words.
        WrapCase{"LatinWords", "Quilla Quilla", kQuestionFont, 120, {"Quilla ", "Quilla"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// A Latin word wider than its box breaks between letters, without a hyphen.
TEST(CaptionTest, WordWiderThanTheBoxBreaksBetweenLetters) {
  const std::vector<std::string> lines = layout_lines("Quilla", kQuestionFont, 50);
  EXPECT_GE(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  EXPECT_EQ(joined, "Quilla");
  for (const LineWidths& w : line_widths("Quilla", kQuestionFont, 50)) {
    EXPECT_LE(w.wrapped, 50);
    EXPECT_EQ(w.wrapped, w.alone);
  }
}

// Every face advances a full-width character exactly one em, whatever its weight: twelve
// 21-pixel characters fill 252 pixels and not one fewer.
TEST(CaptionTest, FullWidthCharacterAdvancesOneEm) {
  const std::string twelve = "妈妈妈妈妈妈妈妈妈妈妈妈";
  for (const FaceMapping& m : face_mappings()) {
    for (int weight : {400, 700}) {
      SCOPED_TRACE(std::string(m.face) + " weight " + std::to_string(weight));
      const FontSpec font{std::string(m.face), 15.75, weight};
      EXPECT_EQ(caption_line_count(twelve, font, 252), 1);
      EXPECT_EQ(caption_line_count(twelve, font, 251), 2);
    }
  }
}

TEST(CaptionTest, PointsBecomeWholePixelsAt96Dpi) {
  const std::vector<std::pair<double, int>> sizes = {{15.75, 21}, {18, 24}, {21.75, 29}, {24, 32}, {48, 64}};
  for (auto [points, px] : sizes) EXPECT_EQ(pixel_size(points), px) << points;
}

// Each face name resolves, through the program's own mapping, to one of its stand-in families,
// which has the Chinese glyphs; without the mapping every name falls back to a Latin font.
TEST(CaptionTest, EveryFaceResolvesToAChineseFont) {
  EXPECT_NO_THROW(check_fonts());
  ContextPtr context = make_font_context();
  for (const FaceMapping& m : face_mappings()) {
    SCOPED_TRACE(std::string(m.face));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, std::string(m.face).c_str());
    pango_font_description_set_absolute_size(desc, 21 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(font_map(), context.get(), desc);
    pango_font_description_free(desc);
    ASSERT_NE(font, nullptr);
    PangoFontDescription* found = pango_font_describe(font);
    const std::string family = pango_font_description_get_family(found);
    pango_font_description_free(found);
    EXPECT_TRUE(pango_font_has_char(font, U'妈'));
    g_object_unref(font);
    EXPECT_NE(std::find(m.families.begin(), m.families.end(), family), m.families.end()) << family;

    // The glyph itself inks a good part of its em square.
    Canvas canvas(21, 21);
    canvas.caption(0, 0, "妈", FontSpec{std::string(m.face), 15.75, 400}, 0xFFFFFF, 0x000000, 21, 21);
    EXPECT_GT(find_ink(canvas, 0, 0, 21, 21, 0x000000).pixels, 60);
  }
}

// Text is drawn in the given colour, anti-aliased in grey: on black every pixel is the colour
// scaled by one coverage for all three channels, and fully covered pixels are the colour itself.
TEST(CaptionTest, DrawsInTheGivenColourWithGreyAntialiasing) {
  for (std::uint32_t rgb : {0xFFE0C0u, 0x40C080u, 0xC0C0FFu}) {
    SCOPED_TRACE(testing::Message() << std::hex << rgb);
    Canvas canvas(177, 49);
    canvas.caption(0, 0, "鲤鱼阿姨，我妈妈在哪里？", kStoryFont, rgb, 0x000000, 177, 49);
    int exact = 0, partial = 0;
    for (int y = 0; y < 49; ++y) {
      for (int x = 0; x < 177; ++x) {
        const std::uint32_t p = canvas.at(x, y);
        if (p == 0) continue;
        if (p == rgb) {
          ++exact;
          continue;
        }
        ++partial;
        // The coverage read from the brightest channel, checked against the other two.
        const int top = (rgb >> 16 & 0xFF) >= (rgb >> 8 & 0xFF) && (rgb >> 16 & 0xFF) >= (rgb & 0xFF) ? 16
                        : (rgb >> 8 & 0xFF) >= (rgb & 0xFF)                                     ? 8
                                                                                                 : 0;
        const double coverage = (p >> top & 0xFF) / double(rgb >> top & 0xFF);
        for (int shift : {16, 8, 0}) {
          EXPECT_NEAR((p >> shift & 0xFF), coverage * (rgb >> shift & 0xFF), 2.0)
              << "pixel " << x << "," << y << " is " << std::hex << p;
        }
      }
    }
    EXPECT_GT(exact, 100);
    EXPECT_GT(partial, 100);
  }
}

// Lines follow one another at the font's pixel size, for every face: the second line's ink
// starts exactly one pixel size below the first's.
TEST(CaptionTest, LinePitchIsThePixelSize) {
  for (const FaceMapping& m : face_mappings()) {
    for (double points : {15.75, 24.0, 48.0}) {
      SCOPED_TRACE(std::string(m.face) + " " + std::to_string(points));
      const FontSpec font{std::string(m.face), points, 400};
      const int px = pixel_size(points);
      Canvas canvas(px, 3 * px);
      // Two of the same character in a box one character wide, one on each line; "一" keeps its
      // ink well inside its own line.
      canvas.caption(0, 0, "一一", font, 0xFFFFFF, 0x000000, px, 3 * px);
      const Ink first = find_ink(canvas, 0, 0, px, px, 0x000000);
      const Ink second = find_ink(canvas, 0, px, px, 2 * px, 0x000000);
      ASSERT_TRUE(first.any());
      ASSERT_TRUE(second.any());
      EXPECT_EQ(second.top - first.top, px);
    }
  }
}

TEST(CaptionTest, LeadingBlanksIndentTheFirstLine) {
  Canvas plain(321, 32);
  plain.caption(0, 0, "想一想", kQuestionFont, 0xFFFFFF, 0x000000, 321, 32);
  Canvas indented(321, 32);
  indented.caption(0, 0, "   想一想", kQuestionFont, 0xFFFFFF, 0x000000, 321, 32);
  const Ink a = find_ink(plain, 0, 0, 321, 32, 0x000000);
  const Ink b = find_ink(indented, 0, 0, 321, 32, 0x000000);
  ASSERT_TRUE(a.any() && b.any());
  EXPECT_GE(b.left - a.left, 15);  // three blanks of a 32-pixel font
}

struct ClipCase {
  const char* name;
  std::string caption;
  FontSpec font;
  int width, height;
  bool cut_at_bottom;  // the text reaches below the box and so inks its bottom row
};

// Nothing is drawn outside the box: a line that reaches below it is cut at its bottom row.
TEST(CaptionTest, DrawsNothingOutsideTheBox) {
  const std::vector<ClipCase> cases = {
      // The title's 64-pixel line in its 57-pixel box: the Latin letters sit above the cut.
      {"Title", "Morvane", kTitleFont, 425, 57, false},
      // The same line with Chinese characters and descenders is cut at the box's bottom row.
      {"TitleWithDescenders", "妈妈gy", kTitleFont, 425, 57, true},
      // Three lines of the question in a box one and a half lines high.
      {"QuestionInShortBox", kQuestion, kQuestionFont, 321, 48, true},
      // A character wider than its box.
      {"NarrowBox", "妈妈妈", FontSpec{"黑体", 48, 700}, 20, 20, true},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int x0 = 30, y0 = 40;
    Canvas canvas(c.width + 2 * x0, c.height + 2 * y0 + 64);
    canvas.caption(x0, y0, c.caption, c.font, 0xFFFFFF, 0x000000, c.width, c.height);
    const Ink inside = find_ink(canvas, x0, y0, c.width, c.height, 0x000000);
    EXPECT_TRUE(inside.any());
    if (c.cut_at_bottom) {
      EXPECT_EQ(inside.bottom, y0 + c.height - 1);
    }
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const bool in_box = x >= x0 && x < x0 + c.width && y >= y0 && y < y0 + c.height;
        if (!in_box && canvas.at(x, y) != Canvas::kMarker) ++outside;
      }
    }
    EXPECT_EQ(outside, 0);
  }
}

struct LabelSample {
  std::string caption;
  FontSpec font;
  std::uint32_t fore, back;  // 0xRRGGBB
  int width, height;
};

// Every caption of the three screens in its box and colours: each one inks its box and nothing
// else. The sheet is saved as text_samples/captions.png in the build folder for a look by eye.
TEST(CaptionTest, EveryLayoutCaptionInksOnlyItsBox) {
  const std::vector<LabelSample> labels = {
      {"小学语文课件", {"黑体", 24, 400}, 0x008000, 0x000000, 337, 73},
      {"Morvane", kTitleFont, 0xC00000, 0x000000, 425, 57},
      {"开始", {"仿宋_GB2312", 21.75, 400}, 0xC00000, 0x000000, 65, 41},
      {"制作：", {"仿宋_GB2312", 18, 400}, 0x0000FF, 0x000000, 105, 41},
      {"二00三年七月", {"仿宋_GB2312", 18, 400}, 0x0000FF, 0x000000, 201, 41},
      {"到底谁是我们的妈妈呢？", kStoryFont, 0xFFE0C0, 0x000000, 177, 49},
      {"鲤鱼阿姨，我妈妈在哪里？", kStoryFont, 0xFFE0C0, 0x000000, 177, 49},
      {"你们的妈妈长着四条腿，宽嘴巴。", kStoryFont, 0xC00000, 0x000000, 177, 49},
      {"妈妈，妈妈！", kStoryFont, 0xFFFFC0, 0x000000, 177, 49},
      {"我不是你的妈妈，你妈妈有两只大眼睛，披着绿衣裳", kStoryFont, 0x00C0C0, 0x000000, 257, 65},
      {"好孩子，你已经长成青蛙了，快跳上来吧！", kStoryFont, 0x00C000, 0x000000, 177, 73},
      {"我要跟着妈妈去捉害虫！", kStoryFont, 0xFFE0C0, 0x000000, 177, 49},
      {kQuestion, kQuestionFont, 0xC00000, 0x000000, 321, 153},
      {"A  鲤鱼", kAnswerFont, 0xFF0000, 0x0000FF, 113, 33},
      {"B 乌龟", kAnswerFont, 0xFF0000, 0x0000FF, 113, 33},
      {"C 青蛙", kAnswerFont, 0xFF0000, 0x0000FF, 113, 33},
      {"重新开始", kAnswerFont, 0xFF0000, 0x000000, 137, 33},
      {"退出", kAnswerFont, 0xFF0000, 0x000000, 73, 33},
  };
  const int margin = 8, column = 440;
  int rows_height = margin;
  for (const LabelSample& l : labels) rows_height += l.height + margin;
  Canvas sheet(column + 2 * margin, rows_height);
  int y = margin;
  for (const LabelSample& l : labels) {
    SCOPED_TRACE(l.caption);
    sheet.caption(margin, y, l.caption, l.font, l.fore, l.back, l.width, l.height);
    const Ink ink = find_ink(sheet, margin, y, l.width, l.height, l.back);
    EXPECT_TRUE(ink.any());
    // The text starts at the box's top-left corner.
    EXPECT_LT(ink.left - margin, pixel_size(l.font.points) / 4);
    EXPECT_LT(ink.top - y, pixel_size(l.font.points) / 3);
    // The margin row below the box is still the marker.
    for (int x = 0; x < sheet.width(); ++x) ASSERT_EQ(sheet.at(x, y + l.height), Canvas::kMarker);
    y += l.height + margin;
  }
  sheet.save("captions.png");
}

}  // namespace
}  // namespace pelkin::runtime
