// The animal movies' pictures: sizes, colour tables, where each picture's drawn part lies, and
// what each animal does from picture to picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "media/make/art.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 255};

struct Box {
  int x0, y0, x1, y1;  // inclusive
  friend bool operator==(const Box&, const Box&) = default;
};

std::string show(const Box& b) {
  return "x " + std::to_string(b.x0) + ".." + std::to_string(b.x1) + ", y " + std::to_string(b.y0) + ".." +
         std::to_string(b.y1);
}

// Pixels not of the ground colour: the transparent entry, or black for an opaque picture.
bool drawn(const IndexedImage& im, int x, int y, Rgba ground) { return !(im.at(x, y) == ground); }

Box drawn_box(const IndexedImage& im, Rgba ground) {
  Box b{im.width, im.height, -1, -1};
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      if (!drawn(im, x, y, ground)) continue;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
  }
  return b;
}

int count(const IndexedImage& im, const std::function<bool(Rgba)>& which) {
  int n = 0;
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) n += which(im.at(x, y)) ? 1 : 0;
  }
  return n;
}

Rgba commonest_drawn(const IndexedImage& im, Rgba ground) {
  std::map<std::uint8_t, int> uses;
  for (std::size_t i = 0; i < im.pixels.size(); ++i) {
    if (!(im.palette[im.pixels[i]] == ground)) ++uses[im.pixels[i]];
  }
  const auto best = std::max_element(uses.begin(), uses.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return im.palette[best->first];
}

struct Movie {
  std::string name;
  std::vector<IndexedImage> (*draw)();
  std::size_t pictures;
  int width, height;
  bool opaque;
  std::function<bool(Rgba)> main_colour;  // what the commonest drawn colour must look like
};

const std::vector<Movie>& movies() {
  static const std::vector<Movie> table = {
      {"frog_blink", draw_frog_blink, 2, 89, 60, false,
       [](Rgba c) { return c.g > c.r + 40 && c.g > c.b + 60; }},  // green
      {"turtle_hide", draw_turtle_hide, 5, 141, 118, false,
       [](Rgba c) { return c.g > c.r + 60 && std::abs(c.g - c.b) < 30; }},  // teal
      {"fish_swim", draw_fish_swim, 14, 144, 52, false,
       [](Rgba c) { return c.r > 200 && c.g > 60 && c.g < 140 && c.b < 80; }},  // red-orange
      {"question_mark_spin", draw_question_mark_spin, 12, 96, 67, true,
       [](Rgba c) { return c.b > 200 && c.b >= c.g && c.g > c.r && c.b > c.r + 40; }},  // light blue
  };
  return table;
}

// Every movie's pictures, drawn once for the whole test program.
const std::vector<IndexedImage>& pictures(const std::string& name) {
  static std::map<std::string, std::vector<IndexedImage>> drawn_once;
  auto it = drawn_once.find(name);
  if (it == drawn_once.end()) {
    const auto m =
        std::find_if(movies().begin(), movies().end(), [&](const Movie& mv) { return mv.name == name; });
    it = drawn_once.emplace(name, m->draw()).first;
  }
  return it->second;
}

TEST(AnimalPictures, SizesAndColourTables) {
  for (const Movie& movie : movies()) {
    SCOPED_TRACE(movie.name);
    const auto& pics = pictures(movie.name);
    ASSERT_EQ(pics.size(), movie.pictures);
    for (std::size_t i = 0; i < pics.size(); ++i) {
      SCOPED_TRACE("picture " + std::to_string(i + 1));
      const IndexedImage& im = pics[i];
      ASSERT_EQ(im.width, movie.width);
      ASSERT_EQ(im.height, movie.height);
      ASSERT_EQ(im.pixels.size(), static_cast<std::size_t>(im.width) * im.height);
      // A small table of distinct colours, every entry used, every index inside the table.
      EXPECT_GE(im.palette.size(), 4u);
      EXPECT_LE(im.palette.size(), 32u);
      EXPECT_EQ(std::set<std::uint8_t>(im.pixels.begin(), im.pixels.end()).size(), im.palette.size());
      for (std::size_t a = 0; a < im.palette.size(); ++a) {
        for (std::size_t b = a + 1; b < im.palette.size(); ++b) EXPECT_FALSE(im.palette[a] == im.palette[b]);
      }
      // Transparent pictures: exactly one entry fully transparent, the rest fully opaque.
      const auto clear = std::count_if(im.palette.begin(), im.palette.end(), [](Rgba c) { return c.a == 0; });
      const auto solid =
          std::count_if(im.palette.begin(), im.palette.end(), [](Rgba c) { return c.a == 255; });
      EXPECT_EQ(clear, movie.opaque ? 0 : 1);
      EXPECT_EQ(static_cast<std::size_t>(clear + solid), im.palette.size());
      if (movie.opaque) {
        EXPECT_EQ(im.at(0, 0), kBlack);  // an opaque picture stands on black, as its corners show
      } else {
        EXPECT_NE(std::find(im.palette.begin(), im.palette.end(), kClear), im.palette.end());
      }
      const Rgba main = commonest_drawn(im, movie.opaque ? kBlack : kClear);
      EXPECT_TRUE(movie.main_colour(main))
          << "commonest colour " << int{main.r} << "," << int{main.g} << "," << int{main.b};
    }
  }
}

TEST(AnimalPictures, SameAtEveryCall) {
  for (const Movie& movie : movies()) {
    SCOPED_TRACE(movie.name);
    const auto again = movie.draw();
    const auto& first = pictures(movie.name);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].palette, first[i].palette) << "picture " << i + 1;
      EXPECT_EQ(again[i].pixels, first[i].pixels) << "picture " << i + 1;
    }
  }
}

TEST(AnimalPictures, DrawnParts) {
  // Frog: always x 0..88, y 4..53. Turtle: within x 6..124, y 39..90.
  for (const IndexedImage& im : pictures("frog_blink")) EXPECT_EQ(drawn_box(im, kClear), (Box{0, 4, 88, 53}));
  for (const IndexedImage& im : pictures("turtle_hide")) {
    const Box b = drawn_box(im, kClear);
    EXPECT_TRUE(b.x0 >= 6 && b.y0 >= 39 && b.x1 <= 124 && b.y1 <= 90) << show(b);
  }
  // Fish: each picture's columns exactly; rows within the stage's 40.
  const std::vector<std::pair<int, int>> fish_columns = {
      {0, 69},   {1, 73},   {6, 80},   {15, 86},  {27, 98},  {27, 98}, {27, 98},
      {43, 116}, {65, 140}, {65, 134}, {49, 122}, {36, 105}, {20, 92}, {12, 81}};
  const auto& fish = pictures("fish_swim");
  for (std::size_t i = 0; i < fish.size(); ++i) {
    const Box b = drawn_box(fish[i], kClear);
    EXPECT_EQ(std::make_pair(b.x0, b.x1), fish_columns[i]) << "fish picture " << i + 1 << ": " << show(b);
    EXPECT_TRUE(b.y0 >= 0 && b.y1 < 40) << "fish picture " << i + 1 << ": " << show(b);
  }
  // Question mark: well inside its picture, never cut by an edge.
  for (const IndexedImage& im : pictures("question_mark_spin")) {
    const Box b = drawn_box(im, kBlack);
    EXPECT_TRUE(b.x0 >= 2 && b.y0 >= 2 && b.x1 <= im.width - 3 && b.y1 <= im.height - 3) << show(b);
    EXPECT_GE(b.y1 - b.y0, 50) << show(b);
  }
}

TEST(AnimalPictures, FrogBlinksAndNothingElseMoves) {
  const auto& frog = pictures("frog_blink");
  const IndexedImage& open = frog[0];
  const IndexedImage& shut = frog[1];
  const auto near_an_eye = [](int x, int y) {
    const auto d2 = [&](double cx) {
      return (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - 15) * (y + 0.5 - 15);
    };
    return d2(29.5) <= 12 * 12 || d2(59.5) <= 12 * 12;
  };
  int changed = 0;
  for (int y = 0; y < open.height; ++y) {
    for (int x = 0; x < open.width; ++x) {
      if (open.at(x, y) == shut.at(x, y)) continue;
      ++changed;
      EXPECT_TRUE(near_an_eye(x, y)) << "pixel " << x << "," << y << " changes away from the eyes";
    }
  }
  EXPECT_GT(changed, 100);
  // Open eyes show their whites and dark pupils; shut ones neither.
  const auto white = [](Rgba c) { return c.a == 255 && c.r > 240 && c.g > 240 && c.b > 240; };
  const auto pupil = [](Rgba c) { return c.a == 255 && c.r < 50 && c.g < 50 && c.b < 50; };
  EXPECT_GT(count(open, white), 60);
  EXPECT_GT(count(open, pupil), 60);
  EXPECT_EQ(count(shut, white), 0);
  EXPECT_EQ(count(shut, pupil), 0);
}

TEST(AnimalPictures, TurtleDrawsInStepByStep) {
  const auto& turtle = pictures("turtle_hide");
  const auto skin = [](Rgba c) { return c.a == 255 && c.g > c.b + 40; };  // head, legs and tail
  const auto shell = [](Rgba c) { return c.a == 255 && c.g > c.r + 40 && std::abs(c.g - c.b) <= 20; };
  int before = 1 << 30;
  for (std::size_t i = 0; i < turtle.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    const int now = count(turtle[i], skin);
    EXPECT_LT(now, before);
    before = now;
    EXPECT_GT(count(turtle[i], shell), 2000);
  }
  EXPECT_GT(count(turtle.front(), skin), 500);
  EXPECT_EQ(count(turtle.back(), skin), 0);
  // Facing right: the head is the rightmost thing in the first picture.
  const IndexedImage& out = turtle.front();
  const int right = drawn_box(out, kClear).x1;
  bool skin_at_right = false;
  for (int y = 0; y < out.height; ++y) skin_at_right |= skin(out.at(right - 1, y));
  EXPECT_TRUE(skin_at_right);
}

// The side of the fish's span its eye lies on (the darkest pixels are its pupil).
enum class Side { Left, Right };
Side eye_side(const IndexedImage& im) {
  const Box b = drawn_box(im, kClear);
  long sum = 0, n = 0;
  for (int y = 0; y < im.height; ++y) {
    for (int x = 0; x < im.width; ++x) {
      const Rgba c = im.at(x, y);
      if (c.a == 255 && std::max({c.r, c.g, c.b}) < 60) sum += x, ++n;
    }
  }
  EXPECT_GT(n, 10);
  return n > 0 && 2 * sum / n > b.x0 + b.x1 ? Side::Right : Side::Left;
}

TEST(AnimalPictures, FishSwimsRightBlowsBubblesTurnsAndComesBack) {
  const auto& fish = pictures("fish_swim");
  for (std::size_t i = 0; i < fish.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    EXPECT_EQ(eye_side(fish[i]), i < 8 ? Side::Right : Side::Left);
    // Bubbles are white rings standing in the open: white pixels next to transparent ones.
    int bubble_edge = 0;
    const IndexedImage& im = fish[i];
    for (int y = 1; y + 1 < im.height; ++y) {
      for (int x = 1; x + 1 < im.width; ++x) {
        const Rgba c = im.at(x, y);
        if (!(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255)) continue;
        if (im.at(x - 1, y).a == 0 || im.at(x + 1, y).a == 0 || im.at(x, y - 1).a == 0 ||
            im.at(x, y + 1).a == 0) {
          ++bubble_edge;
        }
      }
    }
    const bool blowing = i >= 4 && i <= 6;
    if (blowing) {
      EXPECT_GT(bubble_edge, 6);
    } else {
      EXPECT_EQ(bubble_edge, 0);
    }
  }
}

// How much two silhouettes overlap: shared pixels over pixels in either.
double overlap(const IndexedImage& a, const IndexedImage& b, bool mirror_b) {
  int both = 0, either = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool in_a = drawn(a, x, y, kBlack);
      const bool in_b = drawn(b, mirror_b ? b.width - 1 - x : x, y, kBlack);
      both += in_a && in_b;
      either += in_a || in_b;
    }
  }
  return either == 0 ? 0 : static_cast<double>(both) / either;
}

TEST(AnimalPictures, QuestionMarkTurnsOnceAboutItsUprightAxis) {
  const auto& mark = pictures("question_mark_spin");
  const auto width = [](const IndexedImage& im) {
    const Box b = drawn_box(im, kBlack);
    return b.x1 - b.x0 + 1;
  };
  const int face_on = width(mark[0]);
  // Edge-on at pictures 4 and 10, and only there.
  for (std::size_t i = 0; i < mark.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    if (i == 3 || i == 9) {
      EXPECT_LT(3 * width(mark[i]), face_on);
    } else {
      EXPECT_GT(2 * width(mark[i]), face_on);
    }
  }
  // From behind (picture 7) it is the front view mirrored, not the front view itself; the last
  // picture has nearly come round to the front again.
  EXPECT_GT(overlap(mark[6], mark[0], true), 0.97);
  EXPECT_LT(overlap(mark[6], mark[0], false), 0.9);
  EXPECT_GT(overlap(mark[11], mark[0], false), 0.75);
}

}  // namespace
}  // namespace pelkin::make
