// Composing a frame of a screen of 30 records that fills an 800 by 600 or a 3840 by 2160 display
// (on the headless backend, the frame in memory): from scratch (background, captions and pictures
// drawn again), the first frame of a screen loaded anew, and a frame in which only one player's
// movie changed (composed and presented: its box alone).

#include <benchmark/benchmark.h>

#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

std::string numbered(const char* prefix, int i) {
  std::string name(prefix);
  name += static_cast<char>('0' + i / 10);
  name += static_cast<char>('0' + i % 10);
  return name;
}

// A player whose picture changes whenever the benchmark says so.
class Flicker : public FakeHosted {
 public:
  bool changed = false;
  void paint(cairo_t* cr, int w, int h) override {
    FakeHosted::paint(cr, w, h);
    changed = false;
  }
  bool dirty() const override { return changed || FakeHosted::dirty(); }
};

struct Screen30 {
  Program program;
  Flicker* flicker = nullptr;

  explicit Screen30(const benchmark::State& state)
      : program({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}) {
    const runtime::SizePx display = program.platform.display_size();
    program.screen("A", [this, display](TestForm& f) {
      f.on_build = [this, display](TestForm& self) {
        self.set_area(static_cast<float>(display.width * 15), static_cast<float>(display.height * 15));
        self.set_back(0x80000012);
        for (int i = 0; i < 10; ++i) {
          auto& p = self.add_player(numbered("P", i), {(i % 5) * 2400, (i / 5) * 4500, 2000, 1500}, i);
          if (i == 0) {
            auto hosted = std::make_unique<Flicker>();
            flicker = hosted.get();
            p.set_hosted(std::move(hosted));
          }
        }
        for (int i = 0; i < 12; ++i) {
          auto& l = self.add_label(numbered("L", i), {(i % 4) * 3000, 1500 + (i / 4) * 1000, 2655, 735}, 0);
          l.caption = "我不是你的妈妈，你妈妈有两只大眼睛";
          l.font = {"仿宋_GB2312", 15.75, 700};
        }
        for (int i = 0; i < 8; ++i) {
          cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 124, 97);
          cairo_t* cr = cairo_create(s);
          cairo_set_source_rgb(cr, 0, 0.6, 0);
          cairo_arc(cr, 60, 48, 40, 0, 6.3);
          cairo_fill(cr);
          cairo_destroy(cr);
          self.add_image(numbered("I", i), {(i % 4) * 3000, 6000 + (i / 4) * 1500, 1860, 1455}, s);
          cairo_surface_destroy(s);
        }
      };
    });
    program.start("A");
  }
};

void BM_ComposeFromScratch(benchmark::State& state) {
  Screen30 screen(state);
  auto& label = screen.program.form("A").label("L00");
  for (auto _ : state) {
    label.set_visible(!label.visible());  // the static layer must be drawn again
    screen.program.app->invalidate_all();
    screen.program.app->render();
  }
}
BENCHMARK(BM_ComposeFromScratch)->Args({800, 600})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The first frame of a screen loaded anew: every caption laid out and drawn again.
void BM_FirstFrameOfANewLoad(benchmark::State& state) {
  Screen30 screen(state);
  runtime::Form& form = screen.program.form("A");
  for (auto _ : state) {
    form.unload();
    form.show();
    screen.program.app->render();
  }
}
BENCHMARK(BM_FirstFrameOfANewLoad)->Args({800, 600})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_ComposeOnePlayerChanged(benchmark::State& state) {
  Screen30 screen(state);
  screen.program.app->render();
  for (auto _ : state) {
    screen.flicker->changed = true;
    screen.program.app->render();
  }
}
BENCHMARK(BM_ComposeOnePlayerChanged)->Args({800, 600})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelkin::testing
