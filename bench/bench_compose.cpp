// Composing an 800 by 600 frame of a screen of 30 records: from scratch (background, captions and
// pictures drawn again), and when only one player's movie changed.

#include <benchmark/benchmark.h>

#include "tests/runtime/fixture.h"

namespace pelkin::testing {
namespace {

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

  Screen30() {
    program.screen("A", [this](TestForm& f) {
      f.on_build = [this](TestForm& self) {
        self.set_area(800 * 15, 600 * 15);
        self.set_back(0x80000012);
        for (int i = 0; i < 10; ++i) {
          auto& p = self.add_player("P" + std::to_string(i), {(i % 5) * 2400, (i / 5) * 4500, 2000, 1500}, i);
          if (i == 0) {
            auto hosted = std::make_unique<Flicker>();
            flicker = hosted.get();
            p.set_hosted(std::move(hosted));
          }
        }
        for (int i = 0; i < 12; ++i) {
          auto& l = self.add_label("L" + std::to_string(i), {(i % 4) * 3000, 1500 + (i / 4) * 1000, 2655, 735}, 0);
          l.caption = "我不是你的妈妈，你妈妈有两只大眼睛";
          l.font = {"仿宋_GB2312", 15.75, 700};
        }
        for (int i = 0; i < 8; ++i) {
          auto& im = self.add(std::make_unique<runtime::Image>(self, "I" + std::to_string(i), 100 + i));
          im.set_box({(i % 4) * 3000, 6000 + (i / 4) * 1500, 1860, 1455});
          cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 124, 97);
          cairo_t* cr = cairo_create(s);
          cairo_set_source_rgb(cr, 0, 0.6, 0);
          cairo_arc(cr, 60, 48, 40, 0, 6.3);
          cairo_fill(cr);
          cairo_destroy(cr);
          im.picture = std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
        }
      };
    });
    program.start("A");
  }
};

void BM_ComposeFromScratch(benchmark::State& state) {
  Screen30 screen;
  auto& label = screen.program.form("A").label("L0");
  for (auto _ : state) {
    label.set_visible(!label.visible());  // the static layer must be drawn again
    screen.program.app->invalidate_all();
    screen.program.app->render();
  }
}
BENCHMARK(BM_ComposeFromScratch)->Unit(benchmark::kMillisecond);

void BM_ComposeOnePlayerChanged(benchmark::State& state) {
  Screen30 screen;
  screen.program.app->render();
  for (auto _ : state) {
    screen.flicker->changed = true;
    screen.program.app->render();
  }
}
BENCHMARK(BM_ComposeOnePlayerChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelkin::testing
