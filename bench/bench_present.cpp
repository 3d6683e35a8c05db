// Presenting a frame in which one 120 by 90 player box changed, on a real SDL window surface at
// 800 by 600 and 3840 by 2160: the changed box drawn straight into the window's surface and only
// it sent (what the SDL backend does), against an ARGB frame of the window's size converted whole
// into the surface and sent whole. Real time, so that waiting on the window system counts.
//
// Without DISPLAY the window is SDL's dummy one (the program's side only); under an X server of
// the size measured (e.g. xvfb-run -s "-screen 0 3840x2160x24") the X server's work counts too.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace pelkin {
namespace {

constexpr runtime::RectPx kBox{500, 50, 120, 90};

void choose_drivers() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  benchmark::AddCustomContext("video driver", driver ? driver : "x11");
}

// One SDL start-up for the whole run, as in the program.
platform::SdlPlatform& sdl() {
  static platform::SdlPlatform platform;
  return platform;
}

// Fills the box with a colour that changes every frame, as a movie frame would.
void draw_box(std::uint32_t* pixels, int stride, std::uint32_t colour) {
  for (int y = kBox.y; y < kBox.y + kBox.h; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = kBox.x; x < kBox.x + kBox.w; ++x) row[x] = colour;
  }
}

void BM_PresentChangedBox(benchmark::State& state) {
  const runtime::SizePx size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  sdl().frame_target(size);  // the window at this size, made and shown before the measurement
  const runtime::RectPx whole{0, 0, size.width, size.height};
  sdl().present({&whole, 1});
  std::uint32_t colour = 0xFF000000;
  for (auto _ : state) {
    const runtime::FrameTarget target = sdl().frame_target(size);
    if (!target.pixels) throw std::runtime_error("no window surface");
    draw_box(target.pixels, target.stride, colour += 0x010203);
    sdl().present({&kBox, 1});
  }
}
BENCHMARK(BM_PresentChangedBox)->Args({800, 600})->Args({3840, 2160})->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PresentWholeFrame(benchmark::State& state) {
  sdl();  // SDL started as the program starts it
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  SDL_Surface* target = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!target) throw std::runtime_error(std::string("no window surface: ") + SDL_GetError());
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h, 0xFF000000);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, target, nullptr);  // the window shown once before the measurement
  SDL_UpdateWindowSurface(window);
  std::uint32_t colour = 0xFF000000;
  for (auto _ : state) {
    draw_box(frame.data(), w, colour += 0x010203);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
  }
  SDL_FreeSurface(source);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_PresentWholeFrame)->Args({800, 600})->Args({3840, 2160})->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelkin

int main(int argc, char** argv) {
  pelkin::choose_drivers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
