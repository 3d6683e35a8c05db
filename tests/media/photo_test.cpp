// The tadpole photograph and its cut-outs: the photograph decodes only through its separate
// tables; each cut-out is a closed outline filling its stated box exactly, turned the stated
// way, whose fill shows the dark tadpole and next to nothing of the water.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/jpeg.h"
#include "media/make/drawings.h"
#include "media/make/photograph.h"

namespace pelkin {
namespace {

using make::CutOut;
using make::PathOp;

// Builds the photograph once, on first use, and keeps it in a function-local static, so every test
// sees the same object and it is built only once per run.
const make::Photograph& photo() {
  static const make::Photograph p = make::make_photograph();
  return p;
}

// Decodes the image stream with the separate tables stream passed alongside it; decoded once and
// shared like photo().
const formats::RgbImage& decoded() {
  static const formats::RgbImage image = formats::decode_jpeg(photo().tables, photo().image);
  return image;
}

double luminance(const formats::RgbImage& image, int x, int y) {
  // Pixels are row-major with three bytes each, so (x=2, y=1) at width 800 starts at (800 + 2) * 3
  // = 2406. There is no bounds check, so callers must keep x in [0, width) and y in [0, height).
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
  // Rec. 601 luma weights, giving a value from 0 to 255.
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// The JPEG marker codes found before the entropy-coded data (up to and including SOS).
std::vector<int> header_markers(const std::vector<std::uint8_t>& s) {
  std::vector<int> markers;
  std::size_t at = 0;
  // The walk stops at the first byte that is not 0xFF, so it reads only marker segments laid end
  // to end from offset 0.
  while (at + 1 < s.size() && s[at] == 0xFF) {
    const int code = s[at + 1];
    markers.push_back(code);
    // SOI and EOI have no length field, so the walk just steps over their two bytes.
    if (code == 0xD8 || code == 0xD9) {
      at += 2;
      continue;
    }
    // Stops at SOS because entropy-coded data follows it, and also stops when the two length bytes
    // would run past the end.
    if (code == 0xDA || at + 3 >= s.size()) break;
    // The big-endian length counts itself but not the marker, so a segment with length 67 moves
    // the walk 69 bytes.
    at += 2 + (s[at + 2] << 8 | s[at + 3]);
  }
  return markers;
}

TEST(Photograph, TablesAndImageAreSeparateStreams) {
  const auto tables = header_markers(photo().tables);
  EXPECT_EQ(tables.front(), 0xD8);
  EXPECT_EQ(tables.back(), 0xD9);
  EXPECT_NE(std::find(tables.begin(), tables.end(), 0xDB), tables.end()) << "no quantisation table";
  EXPECT_NE(std::find(tables.begin(), tables.end(), 0xC4), tables.end()) << "no Huffman table";
  // The tables stream must be tables only (SOI, DQT/DHT, EOI) and must carry no frame header.
  EXPECT_EQ(std::find(tables.begin(), tables.end(), 0xC0), tables.end()) << "a frame in the tables";

  const auto image = header_markers(photo().image);
  EXPECT_EQ(image.front(), 0xD8);
  EXPECT_NE(std::find(image.begin(), image.end(), 0xC0), image.end()) << "not a baseline frame";
  // header_markers stops at SOS, so SOS is the last marker found when the image header is
  // complete.
  EXPECT_EQ(image.back(), 0xDA);
  for (int table : {0xDB, 0xC4}) {
    EXPECT_EQ(std::find(image.begin(), image.end(), table), image.end())
        << "the image repeats table " << table;
  }
  // Past the entropy-coded data, the image stream must still end with the two EOI bytes.
  ASSERT_GE(photo().image.size(), 2u);
  EXPECT_EQ(photo().image[photo().image.size() - 2], 0xFF);
  EXPECT_EQ(photo().image.back(), 0xD9);
}

TEST(Photograph, DecodesThroughTheTablesOnly) {
  EXPECT_EQ(photo().width, 800);
  EXPECT_EQ(photo().height, 600);
  EXPECT_EQ(decoded().width, 800);
  EXPECT_EQ(decoded().height, 600);
  EXPECT_EQ(decoded().pixels.size(), 800u * 600 * 3);
  // The image carries no tables of its own, so decoding it with an empty tables stream has to
  // fail.
  EXPECT_THROW(formats::decode_jpeg({}, photo().image), formats::FormatError);
}

TEST(Photograph, IsGreenishBrownWaterWithADarkTadpole) {
  double r = 0, g = 0, b = 0;
  for (std::size_t i = 0; i < decoded().pixels.size(); i += 3) {
    r += decoded().pixels[i];
    g += decoded().pixels[i + 1];
    b += decoded().pixels[i + 2];
  }
  // Each channel sum is divided by the pixel count of 480000 to give the mean colour.
  const double n = 800.0 * 600;
  r /= n, g /= n, b /= n;
  EXPECT_GT(r, b + 15) << "the water is not brownish";
  EXPECT_GT(g, b + 20) << "the water is not greenish";
  EXPECT_GT(0.299 * r + 0.587 * g + 0.114 * b, 60) << "the water is too dark";
  // The head's middle is dark, with a glint of light near it.
  const make::PhotoPoint head = make::tadpole::head_centre();
  // Averages a 7×7 block of 49 pixels centred on the head.
  double middle = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx)
      middle += luminance(decoded(), static_cast<int>(head.x) + dx, static_cast<int>(head.y) + dy);
  }
  EXPECT_LT(middle / 49, 50);
  double brightest = 0;
  // Searches a 45×45 window around the head, which only works if the head centre lies at least 22
  // pixels from every edge.
  for (int dy = -22; dy <= 22; ++dy) {
    for (int dx = -22; dx <= 22; ++dx) {
      brightest = std::max(
          brightest, luminance(decoded(), static_cast<int>(head.x) + dx, static_cast<int>(head.y) + dy));
    }
  }
  EXPECT_GT(brightest, 170) << "no glint on the head";
}

// make_photograph must be deterministic: a fresh call gives byte-identical streams.
TEST(Photograph, IsTheSameAtEveryCall) {
  const make::Photograph again = make::make_photograph();
  EXPECT_EQ(again.tables, photo().tables);
  EXPECT_EQ(again.image, photo().image);
}

// ---- Cut-outs -------------------------------------------------------------------------------

struct Box {
  // The stage-space extent of an outline, with both ends included.
  int x0, x1, y0, y1;
};

struct Pose {
  const char* name;
  CutOut cut;
  Box box;
  // Where the head ends up within the box: -1 left/top half, +1 right/bottom half, 0 either.
  int head_x, head_y;
};

std::vector<Pose> poses() {
  const auto swim = make::tadpole_swim_cutouts();
  EXPECT_EQ(swim.size(), 3u);
  // Swim 2 leaves head_y at 0, so only its horizontal side is checked, and it must instead lie
  // almost level (see the slope check below).
  return {{"swim 1", swim.at(0), {15, 6575, 2181, 7097}, +1, +1},
          {"swim 2", swim.at(1), {1845, 11700, 2743, 5441}, +1, 0},
          {"swim 3", swim.at(2), {6508, 13848, 1657, 6502}, +1, -1},
          {"still", make::tadpole_still_cutout(), {53, 3831, 263, 2376}, +1, -1}};
}

TEST(TadpoleCutouts, AreClosedOutlinesFillingTheirBoxesExactly) {
  for (const Pose& pose : poses()) {
    SCOPED_TRACE(pose.name);
    const auto& ops = pose.cut.outline;
    ASSERT_GE(ops.size(), 8u);
    EXPECT_EQ(ops.front().kind, PathOp::Move);
    int curves = 0;
    // The box starts as the single first point and grows to take in every later point.
    Box box{ops[0].x, ops[0].x, ops[0].y, ops[0].y};
    const auto grow = [&](int x, int y) {
      box = {std::min(box.x0, x), std::max(box.x1, x), std::min(box.y0, y), std::max(box.y1, y)};
    };
    for (std::size_t i = 1; i < ops.size(); ++i) {
      EXPECT_NE(ops[i].kind, PathOp::Move) << "a second figure at step " << i;
      grow(ops[i].x, ops[i].y);
      if (ops[i].kind == PathOp::Curve) {
        // Control points count toward the box, so the box is the hull of all the points and not
        // the curve's tight extent.
        grow(ops[i].cx, ops[i].cy);
        ++curves;
      }
    }
    // More than half the steps must be curves; with 20 steps, at least 11.
    EXPECT_GT(curves, static_cast<int>(ops.size()) / 2) << "the outline is not mostly curved";
    // The figure is closed by ending where it began, not by an explicit close step.
    EXPECT_EQ(ops.back().x, ops.front().x);
    EXPECT_EQ(ops.back().y, ops.front().y);
    EXPECT_EQ(box.x0, pose.box.x0);
    EXPECT_EQ(box.x1, pose.box.x1);
    EXPECT_EQ(box.y0, pose.box.y0);
    EXPECT_EQ(box.y1, pose.box.y1);
  }
}

TEST(TadpoleCutouts, StillShowsThePhotographAtTwentyTwipsAPixel) {
  const make::FillMatrix m = make::tadpole_still_cutout().fill;
  // hypot(a, b) is the length the fill gives one photo pixel. The next two checks (a = d, b = −c)
  // make the matrix a pure rotation with uniform scale, with no skew or mirror.
  EXPECT_NEAR(std::hypot(m.a, m.b), 20.0, 1e-9);
  EXPECT_NEAR(m.a, m.d, 1e-9);
  EXPECT_NEAR(m.b, -m.c, 1e-9);
}

// Stage point of a photograph point under the cut-out's fill.
make::PhotoPoint to_stage(const make::FillMatrix& m, double u, double v) {
  // The fill maps photo (u, v) to stage as [a c; b d]·(u, v) + (tx, ty).
  return {m.a * u + m.c * v + m.tx, m.b * u + m.d * v + m.ty};
}

TEST(TadpoleCutouts, TurnTheTadpoleAsEachPoseWants) {
  const make::PhotoPoint head = make::tadpole::head_centre();
  const make::PhotoPoint tail = make::tadpole::to_photo(make::tadpole::kLength - 20, 0);
  for (const Pose& pose : poses()) {
    SCOPED_TRACE(pose.name);
    const make::PhotoPoint h = to_stage(pose.cut.fill, head.x, head.y);
    const make::PhotoPoint t = to_stage(pose.cut.fill, tail.x, tail.y);
    const double mid_x = (pose.box.x0 + pose.box.x1) / 2.0, mid_y = (pose.box.y0 + pose.box.y1) / 2.0;
    // The head must land strictly inside the pose's box.
    EXPECT_TRUE(h.x > pose.box.x0 && h.x < pose.box.x1 && h.y > pose.box.y0 && h.y < pose.box.y1);
    if (pose.head_x != 0) {
      EXPECT_EQ(h.x > mid_x ? 1 : -1, pose.head_x);
    }
    if (pose.head_y != 0) {
      EXPECT_EQ(h.y > mid_y ? 1 : -1, pose.head_y);
    }
    EXPECT_LT(t.x, h.x) << "the tail is not to the left of the head";
    // The previous check makes t.x < h.x, so the divisor here is never zero.
    const double slope = std::abs(t.y - h.y) / std::abs(t.x - h.x);
    if (pose.head_y == 0) {
      EXPECT_LT(slope, 0.2) << "not lying almost level";
    }
  }
  // The second pose shows the tadpole larger than the first.
  const auto p = poses();
  // Compares the fills' scale factors: swim 2 must be more than 1.2 times swim 1.
  EXPECT_GT(std::hypot(p[1].cut.fill.a, p[1].cut.fill.b), 1.2 * std::hypot(p[0].cut.fill.a, p[0].cut.fill.b));
}

// The outline drawn into an 8-bit mask, `scale` mask pixels to a twip.
struct Mask {
  cairo_surface_t* surface;
  double scale;
  bool inside(double x, double y) const {
    // Coordinates truncate toward zero; at scale 0.1 each mask pixel spans 10 twips.
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // Points off the surface count as outside.
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    // An A8 surface holds one byte per pixel with rows stride bytes apart; 128 or more means at
    // least half covered at anti-aliased edges.
    return cairo_image_surface_get_data(surface)[py * cairo_image_surface_get_stride(surface) + px] >= 128;
  }
  ~Mask() { cairo_surface_destroy(surface); }
};

Mask draw_mask(const CutOut& cut, const Box& box, double scale) {
  // The surface spans from the origin to the box's far corner plus 2 pixels; for the still pose,
  // 3831 × 0.1 gives 383 + 2 = 385 wide.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(box.x1 * scale) + 2,
                                                  static_cast<int>(box.y1 * scale) + 2);
  cairo_t* cr = cairo_create(s);
  // Scaling the context lets the outline be given in twips unchanged.
  cairo_scale(cr, scale, scale);
  double px = 0, py = 0;
  for (const PathOp& op : cut.outline) {
    if (op.kind == PathOp::Move) {
      cairo_move_to(cr, op.x, op.y);
    } else if (op.kind == PathOp::Line) {
      cairo_line_to(cr, op.x, op.y);
    } else {
      // Raises the quadratic to a cubic: each cubic control point sits two thirds of the way from
      // its end point to the quadratic control point.
      cairo_curve_to(cr, px + 2.0 / 3 * (op.cx - px), py + 2.0 / 3 * (op.cy - py),
                     op.x + 2.0 / 3 * (op.cx - op.x), op.y + 2.0 / 3 * (op.cy - op.y), op.x, op.y);
    }
    // Keeps the current point, because the next curve's conversion needs its start point.
    px = op.x;
    py = op.y;
  }
  cairo_fill(cr);
  cairo_destroy(cr);
  // Flush before reading the surface's bytes directly in inside().
  cairo_surface_flush(s);
  return {s, scale};
}

// The photograph pixel that the repeating fill puts at a stage point.
std::pair<int, int> photo_pixel(const make::FillMatrix& m, double x, double y) {
  // Inverts the fill matrix, mapping stage back to photo coordinates.
  const double det = m.a * m.d - m.b * m.c;
  const double dx = x - m.tx, dy = y - m.ty;
  const double u = (m.d * dx - m.c * dy) / det, v = (-m.b * dx + m.a * dy) / det;
  // Wraps coordinates so the fill repeats the photo as tiles; u = −3.2 floors to −4 and wraps to
  // (−4 % 800 + 800) % 800 = 796.
  const auto wrap = [](double t, int n) { return ((static_cast<int>(std::floor(t)) % n) + n) % n; };
  return {wrap(u, 800), wrap(v, 600)};
}

TEST(TadpoleCutouts, ShowTheDarkTadpoleAndHardlyAnyWater) {
  for (const Pose& pose : poses()) {
    SCOPED_TRACE(pose.name);
    const Mask mask = draw_mask(pose.cut, pose.box, 0.1);
    // Every covered stage point, looked up in the photograph.
    int covered = 0, dark = 0;
    double sum = 0;
    // Samples every 10 twips, which is one sample per mask pixel at scale 0.1.
    for (int y = pose.box.y0; y < pose.box.y1; y += 10) {
      for (int x = pose.box.x0; x < pose.box.x1; x += 10) {
        if (!mask.inside(x, y)) continue;
        const auto [u, v] = photo_pixel(pose.cut.fill, x, y);
        const double l = luminance(decoded(), u, v);
        ++covered;
        sum += l;
        dark += l < 60;
      }
    }
    // Guards the ratios below against a nearly empty mask.
    ASSERT_GT(covered, 1000);
    EXPECT_LT(sum / covered, 40) << "the cut-out is not dark on the whole";
    EXPECT_GT(dark, 0.9 * covered) << "too much water shows";

    // And the other way round: the tadpole's dark pixels in the photograph fall inside.
    const make::PhotoPoint head = make::tadpole::head_centre();
    int tadpole = 0, caught = 0;
    // The window reaches 260 pixels left of the head centre but only 60 right, and 120 up and
    // down; luminance has no bounds check, so the window must stay within the photo.
    for (int v = static_cast<int>(head.y) - 120; v < static_cast<int>(head.y) + 120; ++v) {
      for (int u = static_cast<int>(head.x) - 260; u < static_cast<int>(head.x) + 60; ++u) {
        // Uses a stricter darkness threshold (30) than the coverage test above (60), so only
        // clearly tadpole pixels count.
        if (luminance(decoded(), u, v) >= 30) continue;
        ++tadpole;
        // Maps the pixel's centre, not its corner, onto the stage.
        const make::PhotoPoint at = to_stage(pose.cut.fill, u + 0.5, v + 0.5);
        caught += mask.inside(at.x, at.y);
      }
    }
    ASSERT_GT(tadpole, 1000);
    EXPECT_GT(caught, 0.9 * tadpole) << "the outline cuts off part of the tadpole";
  }
}

}  // namespace
}  // namespace pelkin
