// The seven movies made of colour-mapped pictures: runs of frames, each showing one picture
// with its top-left corner at a given stage point.

#include <map>
#include <stdexcept>
#include <tuple>

#include "media/make/drawings.h"
#include "media/make/movies.h"
#include "media/make/movies_builder.h"
#include "media/make/movies_parts.h"

namespace pelkin::make {
namespace {

struct Run {
  int frames;   // how many frames in a row show it
  int picture;  // 1-based, in the drawing's order
  swf::Twips x = 0, y = 0;
};

struct PictureMovie {
  const char* name;
  swf::Twips width, height;
  int frame_count;
  int picture_width, picture_height;
  bool opaque;  // RGB table (DefineBitsLossless) instead of RGBA (DefineBitsLossless2)
  std::vector<Run> runs;
};

swf::Movie build(const PictureMovie& plan, const std::vector<IndexedImage>& pictures,
                 std::size_t picture_count) {
  if (pictures.size() != picture_count) {
    throw std::logic_error(std::string(plan.name) + ": " + std::to_string(pictures.size()) +
                           " pictures drawn, " + std::to_string(picture_count) + " needed");
  }
  for (const auto& p : pictures) {
    if (p.width != plan.picture_width || p.height != plan.picture_height) {
      throw std::logic_error(std::string(plan.name) + ": a picture of " + std::to_string(p.width) + " x " +
                             std::to_string(p.height) + " pixels drawn");
    }
  }
  MovieBuilder movie(plan.name, plan.width, plan.height, 12, plan.frame_count);
  std::map<int, std::uint16_t> bitmaps;                            // picture -> bitmap id
  std::map<std::tuple<int, int, int>, std::uint16_t> rectangles;  // picture, x, y -> shape id
  for (const Run& run : plan.runs) {
    const auto where = std::make_tuple(run.picture, run.x, run.y);
    if (!rectangles.count(where)) {
      const IndexedImage& image = pictures.at(static_cast<std::size_t>(run.picture - 1));
      if (!bitmaps.count(run.picture)) {
        const std::uint16_t id = movie.next_id();
        movie.add(lossless_picture(id, image, !plan.opaque));
        bitmaps[run.picture] = id;
      }
      const std::uint16_t id = movie.next_id();
      movie.add(picture_rectangle(id, bitmaps[run.picture], image.width, image.height, run.x, run.y));
      rectangles[where] = id;
    }
    for (int i = 0; i < run.frames; ++i) movie.show(rectangles[where]);
  }
  return movie.finish();
}

// `count` runs of `frames` frames each, showing pictures first, first + 1, ... at (0, 0).
std::vector<Run> each(int first, int count, int frames) {
  std::vector<Run> runs;
  for (int i = 0; i < count; ++i) runs.push_back({frames, first + i});
  return runs;
}

std::vector<Run> join(std::initializer_list<std::vector<Run>> parts) {
  std::vector<Run> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

swf::Movie make_email_icon() {
  // The first picture stands higher and further left: its word is above the stage.
  const PictureMovie plan{"email_icon", 1000, 600, 34, 50, 50, false,
                          join({{{1, 1, -80, -460}, {3, 2}, {3, 3}, {3, 4}}, each(5, 8, 3)})};
  return build(plan, draw_email_icon(), 12);
}

swf::Movie make_frog_blink() {
  const PictureMovie plan{"frog_blink", 2000, 1400, 14, 89, 60, false, {{7, 1}, {7, 2}}};
  return build(plan, draw_frog_blink(), 2);
}

swf::Movie make_turtle_hide() {
  const PictureMovie plan{"turtle_hide", 2800, 2000, 6, 141, 118, false, join({each(1, 5, 1), {{1, 1}}})};
  return build(plan, draw_turtle_hide(), 5);
}

swf::Movie make_fish_swim() {
  std::vector<Run> runs;
  for (int picture : {1, 2, 3, 4, 5, 6, 7, 5, 7, 8, 9, 10, 11, 12, 13, 14}) runs.push_back({3, picture});
  const PictureMovie plan{"fish_swim", 1400, 800, 48, 144, 52, false, runs};
  return build(plan, draw_fish_swim(), 14);
}

swf::Movie make_question_mark_spin() {
  // Still for 38 frames 20 twips right and 380 lower than while it turns.
  const PictureMovie plan{"question_mark_spin", 2000, 2000, 50, 96, 67, true,
                          join({{{38, 1, 20, 380}}, each(2, 11, 1), {{1, 1}}})};
  return build(plan, draw_question_mark_spin(), 12);
}

swf::Movie make_restart_arrow() {
  const PictureMovie plan{"restart_arrow", 1000, 1000, 38, 42, 34, false, each(1, 38, 1)};
  return build(plan, draw_restart_arrow(), 38);
}

swf::Movie make_exit_door() {
  // 1 shut; 2-4 swinging open; 5 open, no letters; 6 "E"; 7 "EX"; 8 "EX" + "I"; 9 "EXIT".
  const PictureMovie plan{"exit_door", 1000, 1000, 36, 40, 40, true,
                          {{13, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {3, 9}, {2, 5},
                           {3, 9}, {2, 5}, {3, 9}, {1, 4}, {1, 3}, {1, 2}}};
  return build(plan, draw_exit_door(), 9);
}

}  // namespace pelkin::make
