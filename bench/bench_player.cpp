// The movie player drawing a frame: a movie of twelve 144 by 52 pictures (the carp's size) on a
// 1400 by 800-twip stage, played in a box of 4215 by 1215 twips (281 by 81 pixels), one new
// picture per frame: drawn afresh (the player let its pictures go, as when it is hidden), or
// shown again from the pictures kept since the loop before. A second movie whose frames all look
// alike shows that advancing such a frame draws nothing.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "formats/player_state.h"
#include "formats/swf/write.h"
#include "player/cairo_util.h"
#include "player/movie_player.h"
#include "player/player.h"

namespace {

using namespace pelkin;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 144;
constexpr int kHeight = 52;
constexpr int kPictures = 12;

class SilentSink final : public runtime::AudioSink {
 public:
  void play(std::shared_ptr<const runtime::Sound>) override {}
};

// A colour-mapped picture with a transparent entry: an ellipse of bands of colour that shifts
// with `n`, transparent around it.
swf::DefineBitsLossless make_picture(std::uint16_t id, int n) {
  Bytes raw;
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t a = i == 0 ? 0 : 255;
    raw.insert(raw.end(),
               {std::uint8_t(i == 0 ? 0 : 200 + i * 3), std::uint8_t(i * 12), std::uint8_t(i * 5), a});
  }
  const int row = (kWidth + 3) & ~3;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < row; ++x) {
      const double dx = (x - kWidth / 2.0 - n * 2) / (kWidth / 2.5),
                   dy = (y - kHeight / 2.0) / (kHeight / 2.2);
      const bool inside = x < kWidth && dx * dx + dy * dy < 1.0;
      raw.push_back(inside ? std::uint8_t(1 + (x / 6 + y / 4 + n) % 15) : 0);
    }
  }
  uLongf size = compressBound(raw.size());
  Bytes packed(size);
  if (compress(packed.data(), &size, raw.data(), raw.size()) != Z_OK) throw std::runtime_error("zlib");
  packed.resize(size);
  swf::DefineBitsLossless picture;
  picture.id = id;
  picture.has_alpha = true;
  picture.format = 3;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.color_table_size = 16;
  picture.zlib_data = std::move(packed);
  return picture;
}

// The picture's own rectangle at the stage's top-left corner, clipped fill at 20 twips a pixel.
swf::DefineShape make_rectangle(std::uint16_t id, std::uint16_t bitmap_id) {
  const swf::Twips w = kWidth * 20, h = kHeight * 20;
  swf::DefineShape shape;
  shape.id = id;
  shape.bounds = {0, w, 0, h};
  swf::BitmapFill fill;
  fill.bitmap_id = bitmap_id;
  fill.matrix = swf::Matrix::scale(20, 20);
  shape.fill_styles = {fill};
  swf::StyleChange start;
  start.move_to = swf::Point{0, 0};
  start.fill_style1 = 1;
  shape.records = {start, swf::StraightEdge{w, 0}, swf::StraightEdge{0, h}, swf::StraightEdge{-w, 0},
                   swf::StraightEdge{0, -h}};
  return shape;
}

// Twelve frames; with `changing`, each shows the next picture, else all show the first.
Bytes make_stored_state(bool changing) {
  swf::Movie movie;
  movie.header.frame_size = {0, 1400, 0, 800};
  movie.header.frame_rate = 12 << 8;
  movie.header.frame_count = kPictures;
  movie.tags.push_back(swf::SetBackgroundColor{});
  for (int i = 0; i < kPictures; ++i) {
    const auto bitmap = static_cast<std::uint16_t>(1 + 2 * i), shape = static_cast<std::uint16_t>(2 + 2 * i);
    movie.tags.push_back(make_picture(bitmap, i));
    movie.tags.push_back(make_rectangle(shape, bitmap));
    swf::PlaceObject2 place;
    place.depth = 1;
    if (i == 0) {
      place.character_id = shape;
      place.matrix = swf::Matrix{};
    } else {
      place.move = true;
      place.character_id = changing ? shape : std::uint16_t{2};
    }
    movie.tags.push_back(place);
    movie.tags.push_back(swf::ShowFrame{});
  }
  movie.tags.push_back(swf::End{});
  formats::PlayerState state;
  state.movie = swf::write(movie);
  state.bgcolor = "000002";
  return formats::encode_player_state(state);
}

struct Fixture {
  explicit Fixture(bool changing)
      : control(
            player::make_player(make_stored_state(changing), runtime::HostServices{sink, runtime::Time{}})),
        target(player::make_image_surface(CAIRO_FORMAT_RGB24, 281, 81)),
        cr(target.get()) {
    control->paint(cr.get(), 281, 81);
  }
  // One frame on: advance to the next deadline and paint the box.
  void next_frame() {
    control->advance(*control->next_deadline());
    control->paint(cr.get(), 281, 81);
  }
  std::size_t renders() const { return dynamic_cast<player::MoviePlayer&>(*control).renders(); }

  SilentSink sink;
  std::unique_ptr<runtime::HostedControl> control;
  player::Surface target;
  player::Context cr;
};

void BM_FrameWithNewPictureDrawnAfresh(benchmark::State& state) {
  Fixture fixture(true);
  const std::size_t renders_before = fixture.renders();
  for (auto _ : state) {
    fixture.control->set_shown(false);
    fixture.control->set_shown(true);
    fixture.next_frame();
  }
  state.counters["renders_per_frame"] =
      benchmark::Counter(double(fixture.renders() - renders_before) / double(state.iterations()));
}
BENCHMARK(BM_FrameWithNewPictureDrawnAfresh)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_FrameWithNewPictureKept(benchmark::State& state) {
  Fixture fixture(true);
  for (int i = 0; i < kPictures; ++i) fixture.next_frame();  // one loop: every look drawn once
  const std::size_t renders_before = fixture.renders();
  for (auto _ : state) fixture.next_frame();
  state.counters["renders_per_frame"] =
      benchmark::Counter(double(fixture.renders() - renders_before) / double(state.iterations()));
}
BENCHMARK(BM_FrameWithNewPictureKept)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_FrameThatChangesNothing(benchmark::State& state) {
  Fixture fixture(false);
  const std::size_t renders_before = fixture.renders();
  std::size_t dirty_frames = 0;
  for (auto _ : state) {
    fixture.control->advance(*fixture.control->next_deadline());
    dirty_frames += fixture.control->dirty() ? 1 : 0;
    fixture.control->paint(fixture.cr.get(), 281, 81);
  }
  state.counters["renders_per_frame"] =
      benchmark::Counter(double(fixture.renders() - renders_before) / double(state.iterations()));
  state.counters["dirty_frames"] = benchmark::Counter(double(dirty_frames));
}
BENCHMARK(BM_FrameThatChangesNothing)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
