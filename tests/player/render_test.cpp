// Drawing: picture fills clipped and repeating under turned matrices, curved edges, both fill
// sides, transparent pictures, the JPEG photograph, and fitting the stage into the box.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formats/swf/types.h"
#include "player/fit.h"
#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

const Colour kBlack{0, 0, 0};
const Colour kRed{255, 0, 0};
const Colour kGreen{0, 255, 0};
const Colour kBlue{0, 0, 255};
const Colour kWhite{255, 255, 255};
const Colour kYellow{255, 255, 0};

// Paints the first frame of a movie with a 2000 by 2000-twip stage into a box of 100 by 100
// pixels: one box pixel per stage pixel (20 twips).
Canvas paint_movie(const Bytes& swf_file, const std::string& name) {
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(swf_file), sink);
  Canvas canvas(100, 100);
  canvas.paint(*player.control);
  canvas.save(name);
  return canvas;
}

void expect_pixel(const Canvas& canvas, int x, int y, const Colour& want, int tolerance = 3) {
  const Colour got = canvas.pixel(x, y);
  EXPECT_TRUE(near(got, want, tolerance))
      << "pixel " << x << "," << y << ": " << to_string(got) << ", want " << to_string(want);
}

// An 8 by 8 picture of four 4 by 4 quarters: red, green on top; blue, yellow below.
swf::DefineBitsLossless quarters_picture(std::uint16_t id) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) indices.push_back(static_cast<std::uint8_t>((y / 4) * 2 + x / 4));
  }
  return picture(id, 8, 8, {kRed, kGreen, kBlue, kYellow}, indices);
}

TEST(Render, ClippedFillRepeatsItsEdgePixelsAndRepeatingFillTiles) {
  // A 4 by 4 picture (left half red, right half blue) at 100 twips a picture pixel covers box
  // pixels 0 to 20 of a shape 100 pixels wide.
  const auto halves = picture(1, 4, 4, {kRed, kBlue}, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1});
  struct Probe {
    int x, y;
    Colour clipped, repeating;
  };
  const Probe probes[] = {
      {5, 10, kRed, kRed},     // inside the picture
      {15, 10, kBlue, kBlue},  // inside the picture
      {45, 10, kBlue, kRed},   // right of it: the edge column, or the third tile's left half
      {75, 10, kBlue, kBlue},   {85, 10, kBlue, kRed}, {45, 30, kBlue, kRed},  // below and right of it
      {50, 60, kBlack, kBlack},                                                // outside the shape
  };
  for (const bool repeating : {false, true}) {
    SCOPED_TRACE(repeating ? "repeating" : "clipped");
    const Bytes movie = MovieBuilder(2000, 2000)
                            .add(halves)
                            .add(rectangle(2, 0, 0, 2000, 1000, picture_fill(1, 0, 0, 100, repeating)))
                            .add(place(1, 2))
                            .show_frame()
                            .bytes();
    const Canvas canvas = paint_movie(movie, repeating ? "fill_repeating" : "fill_clipped");
    for (const Probe& p : probes) expect_pixel(canvas, p.x, p.y, repeating ? p.repeating : p.clipped);
  }
}

TEST(Render, RepeatingFillFollowsItsTurnedMatrix) {
  struct Case {
    const char* name;
    double degrees;
    double twips_per_pixel;
    swf::Twips tx, ty;
  };
  const Case cases[] = {
      {"unturned", 0, 60, 100, 200},
      {"quarter turn", 90, 60, 0, 0},
      {"half turn", 180, 50, 1000, 1000},
      {"thirty degrees", 30, 70, 700, -300},
      {"minus sixty degrees", -60, 55, 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double turn = c.degrees * M_PI / 180.0;
    // SWF fixed point holds 1/65536ths: round as the file will.
    const auto fixed = [](double v) { return std::round(v * 65536.0) / 65536.0; };
    swf::BitmapFill fill;
    fill.bitmap_id = 1;
    fill.repeating = true;
    fill.matrix = swf::Matrix{fixed(c.twips_per_pixel * std::cos(turn)),
                              fixed(c.twips_per_pixel * std::sin(turn)),
                              fixed(-c.twips_per_pixel * std::sin(turn)),
                              fixed(c.twips_per_pixel * std::cos(turn)),
                              c.tx,
                              c.ty};
    const Bytes movie = MovieBuilder(2000, 2000)
                            .add(quarters_picture(1))
                            .add(rectangle(2, 0, 0, 2000, 2000, fill))
                            .add(place(1, 2))
                            .show_frame()
                            .bytes();
    const Canvas canvas = paint_movie(movie, std::string("fill_turned_") + std::to_string(int(c.degrees)));

    // Each sampled box pixel's centre goes back through the matrix into the tiled picture.
    const swf::Matrix& m = fill.matrix;
    const double det = m.a * m.d - m.b * m.c;
    const Colour colours[] = {kRed, kGreen, kBlue, kYellow};
    int checked = 0;
    for (int y = 1; y < 100; y += 3) {
      for (int x = 1; x < 100; x += 3) {
        const double sx = (x + 0.5) * 20 - m.tx, sy = (y + 0.5) * 20 - m.ty;
        const double u = (m.d * sx - m.c * sy) / det;
        const double v = (-m.b * sx + m.a * sy) / det;
        const double fu = u - 8 * std::floor(u / 8), fv = v - 8 * std::floor(v / 8);
        // Skip pixels near a colour boundary, where smoothing blends over a picture pixel.
        const double margin = 1.0 + 20 / c.twips_per_pixel;
        const auto near_edge = [margin](double f) {
          return std::abs(f - 4) < margin || f < margin || f > 8 - margin;
        };
        if (near_edge(fu) || near_edge(fv)) continue;
        expect_pixel(canvas, x, y, colours[int(fv / 4) * 2 + int(fu / 4)], 6);
        ++checked;
      }
    }
    EXPECT_GT(checked, 50);  // enough pixels away from the boundaries
  }
}

// A shape whose top is a curved edge from (0, 1000) over the control point (1000, 0) to
// (2000, 1000), closed along the bottom of the stage; white. As fill style 1 it is drawn
// clockwise (the inside on the edges' right), as fill style 0 anticlockwise.
swf::DefineShape arch(bool left_side) {
  swf::DefineShape shape;
  shape.id = 1;
  shape.bounds = {0, 2000, 500, 2000};
  shape.fill_styles = {swf::SolidFill{{255, 255, 255}}};
  swf::StyleChange start;
  start.move_to = swf::Point{0, 1000};
  if (left_side) {
    start.fill_style0 = 1;
    shape.records = {start, swf::StraightEdge{0, 1000}, swf::StraightEdge{2000, 0},
                     swf::StraightEdge{0, -1000}, swf::CurvedEdge{-1000, -1000, -1000, 1000}};
  } else {
    start.fill_style1 = 1;
    shape.records = {start, swf::CurvedEdge{1000, -1000, 1000, 1000}, swf::StraightEdge{0, 1000},
                     swf::StraightEdge{-2000, 0}, swf::StraightEdge{0, -1000}};
  }
  return shape;
}

TEST(Render, CurvedEdgesFollowTheCurveOnEitherFillSide) {
  // The curve's height above x: y(t) = 1000 - 1000 * 2t(1-t) with x = 2000 t.
  const auto curve_y_px = [](double x_px) {
    const double t = x_px * 20 / 2000;
    return (1000 - 1000 * 2 * t * (1 - t)) / 20;
  };
  for (const bool left_side : {false, true}) {
    SCOPED_TRACE(left_side ? "fill style 0" : "fill style 1");
    const Bytes movie = MovieBuilder(2000, 2000).add(arch(left_side)).add(place(1, 1)).show_frame().bytes();
    const Canvas canvas = paint_movie(movie, left_side ? "curve_fill0" : "curve_fill1");
    for (const int x : {10, 30, 50, 70, 90}) {
      const double edge = curve_y_px(x + 0.5);
      expect_pixel(canvas, x, int(edge) - 3, kBlack);
      expect_pixel(canvas, x, int(edge) + 3, kWhite);
    }
    // Straight from (0, 1000) to (2000, 1000) the middle would be black down to y 50.
    expect_pixel(canvas, 50, 30, kWhite);
  }
}

TEST(Render, TransparentPicturePixelsShowWhatLiesBelow) {
  // Over a red square: a 3 by 1 picture of a transparent, a green and a half-transparent white
  // entry (stored premultiplied), at 600 twips a pixel.
  const Colour half_white{255, 255, 255, 128};
  const Bytes movie = MovieBuilder(2000, 2000)
                          .add(rectangle(1, 0, 0, 2000, 2000, swf::SolidFill{{255, 0, 0}}))
                          .add(picture(2, 3, 1, {Colour{0, 0, 0, 0}, kGreen, half_white}, {0, 1, 2}))
                          .add(rectangle(3, 0, 0, 1800, 600, picture_fill(2, 0, 0, 600)))
                          .add(place(1, 1))
                          .add(place(2, 3))
                          .show_frame()
                          .bytes();
  const Canvas canvas = paint_movie(movie, "transparent_picture");
  expect_pixel(canvas, 15, 15, kRed);                // the transparent entry
  expect_pixel(canvas, 45, 15, kGreen, 6);           // the opaque entry
  expect_pixel(canvas, 75, 15, {255, 128, 128}, 4);  // half white over red
  expect_pixel(canvas, 50, 60, kRed);                // beside the picture
}

TEST(Render, ShowsTheJpegPhotographWithTheMoviesTables) {
  const SplitJpeg jpeg = two_colour_jpeg(32, 16, {200, 30, 40}, {30, 60, 220});
  // The photograph at 40 twips a pixel (64 by 32 box pixels) through a repeating fill, as the
  // cut-outs show it.
  const Bytes movie = MovieBuilder(2000, 2000)
                          .add(swf::JpegTables{jpeg.tables})
                          .add(swf::DefineBits{1, jpeg.image})
                          .add(rectangle(2, 0, 0, 1280, 640, picture_fill(1, 0, 0, 40, true)))
                          .add(place(1, 2))
                          .show_frame()
                          .bytes();
  const Canvas canvas = paint_movie(movie, "jpeg_photograph");
  expect_pixel(canvas, 10, 10, {200, 30, 40}, 8);
  expect_pixel(canvas, 50, 20, {30, 60, 220}, 8);
  expect_pixel(canvas, 80, 20, kBlack);
}

TEST(Render, ShowAllFitsTheStageCentredWithEqualMargins) {
  // A 1400 by 800-twip stage in a box of 4215 by 1215 twips (281 by 81 pixels): 1.519 box twips
  // to a stage twip, 688 stage twips of margin left and right.
  const swf::Rect stage{0, 1400, 0, 800};
  const StageFit fit = fit_stage(stage, 281, 81, ScaleMode::ShowAll);
  EXPECT_NEAR(fit.scale_x * 15, 1.519, 0.001);  // box twips per stage twip
  EXPECT_EQ(fit.scale_x, fit.scale_y);
  EXPECT_NEAR(-fit.to_stage_x(0), 688, 1);
  EXPECT_NEAR(fit.to_stage_x(281) - 1400, 688, 1);
  EXPECT_NEAR(fit.to_stage_y(0), 0, 1e-9);
  EXPECT_NEAR(fit.to_stage_y(81), 800, 1e-9);

  // White fills the stage, blue lies in the left margin (x -400 to 0), red fills the right one
  // (x 1400 to 2088). The BGColor "000002" fills the rest of the box.
  const Bytes movie = MovieBuilder(1400, 800)
                          .add(rectangle(1, 0, 0, 1400, 800, swf::SolidFill{{255, 255, 255}}))
                          .add(rectangle(2, -400, 0, 400, 800, swf::SolidFill{{0, 0, 255}}))
                          .add(rectangle(3, 1400, 0, 688, 800, swf::SolidFill{{255, 0, 0}}))
                          .add(place(1, 1))
                          .add(place(2, 2))
                          .add(place(3, 3))
                          .show_frame()
                          .bytes();
  RecordingSink sink;
  TestPlayer player =
      make_test_player(stored_state(movie, [](formats::PlayerState& s) { s.bgcolor = "000002"; }), sink);
  Canvas canvas(281, 81);
  canvas.paint(*player.control);
  canvas.save("show_all_fit");
  const Colour background{0, 0, 2};
  struct Probe {
    int x, y;
    Colour want;
  };
  const Probe probes[] = {
      {0, 0, background}, {10, 40, background}, {28, 40, background},  // left of the blue
      {31, 40, kBlue},    {68, 40, kBlue},                             // the left margin's content
      {71, 0, kWhite},    {140, 40, kWhite},    {210, 80, kWhite},     // the stage, top to bottom
      {213, 40, kRed},    {280, 80, kRed},                             // the right margin's content
  };
  for (const Probe& p : probes) expect_pixel(canvas, p.x, p.y, p.want, 0);
}

TEST(Render, BackgroundColourSettingFillsTheWholeBox) {
  // An empty movie with a grey background: the setting wins where given, both in the margins
  // and on the stage.
  const Bytes movie = MovieBuilder(1000, 1000, 12, {90, 90, 90}).show_frame().bytes();
  struct Case {
    const char* bgcolor;
    Colour want;
  };
  const Case cases[] = {{"", {90, 90, 90}}, {"000002", {0, 0, 2}}, {"FF8000", {255, 128, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bgcolor);
    formats::PlayerState settings;
    settings.bgcolor = c.bgcolor;
    RecordingSink sink;
    TestPlayer player = make_test_player(stored_state(movie, settings), sink);
    Canvas canvas(60, 20);
    canvas.paint(*player.control);
    for (const int x : {0, 30, 59}) expect_pixel(canvas, x, 10, c.want, 0);
  }
}

}  // namespace
}  // namespace pelkin::player::testing
