#pragma once
// The whole program on the headless backend: real screens, real movies, scripted clicks in twips,
// a manual clock, and pixel checks on the composed frame.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/headless/headless.h"
#include "runtime/application.h"
#include "runtime/units.h"

namespace pelkin::testing {

using runtime::milliseconds;

struct Rgb {
  int r, g, b;
};

inline bool greenish(int r, int g, int b) { return g > r + 40 && g > b + 40; }
inline bool reddish(int r, int g, int b) { return r > g + 60 && r > b + 60; }

class ProgramRun {
 public:
  explicit ProgramRun(runtime::SizePx display = {800, 600}) : platform(display) {
    app = std::make_unique<runtime::Application>(platform, app::project());
    app->start();
    app->render();
  }

  // A click at a point given in twips from the display's top-left corner.
  void click_tw(int x, int y) {
    platform.click(x / runtime::kTwipsPerPixel, y / runtime::kTwipsPerPixel);
    settle();
  }
  void move_tw(int x, int y) {
    platform.move(x / runtime::kTwipsPerPixel, y / runtime::kTwipsPerPixel);
    settle();
  }
  void key(runtime::Key k, bool shift = false) {
    platform.key(k, shift);
    settle();
  }
  void wait(runtime::Time d) { app->pump_until(platform.now() + d); }
  void settle() { wait(runtime::Time{0}); }

  runtime::Form& form(const std::string& name) { return app->form(name); }
  runtime::Form* instance(const std::string& name) { return app->find_instance(name); }
  std::string state(const std::string& name) {
    runtime::Form* f = app->find_instance(name);
    return f ? std::string(runtime::state_name(f->state())) : "no instance";
  }
  std::string focus(const std::string& name) {
    runtime::PlayerSlot* p = form(name).focus();
    return p ? p->name() : "none";
  }

  // The names among `names` whose control is visible on the screen.
  std::set<std::string> visible(const std::string& screen, const std::vector<std::string>& names) {
    std::set<std::string> out;
    for (const auto& n : names) {
      if (form(screen).control(n).visible()) out.insert(n);
    }
    return out;
  }

  // Pixels of the frame inside a box given in twips whose colour is within `tol` of `c`.
  int count_colour_tw(int left, int top, int width, int height, Rgb c, int tol = 40) {
    app->render();
    const runtime::FrameView f = app->frame();
    int n = 0;
    const int x0 = std::max(0, left / 15), y0 = std::max(0, top / 15);
    const int x1 = std::min(f.width, (left + width) / 15), y1 = std::min(f.height, (top + height) / 15);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t p = f.at(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (std::abs(r - c.r) <= tol && std::abs(g - c.g) <= tol && std::abs(b - c.b) <= tol) ++n;
      }
    }
    return n;
  }
  // Saves the composed frame as build/screens/<name>.png, for people to look at.
  void save(const std::string& name) {
    app->render();
    const runtime::FrameView f = app->frame();
    std::filesystem::create_directories(std::string(PELKIN_BUILD_DIR) + "/screens");
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(f.pixels)), CAIRO_FORMAT_RGB24, f.width,
        f.height, f.stride * 4);
    cairo_surface_write_to_png(s, (std::string(PELKIN_BUILD_DIR) + "/screens/" + name + ".png").c_str());
    cairo_surface_destroy(s);
  }

  // Pixels in the box (twips) for which `pred(r, g, b)` holds.
  template <class Pred>
  int count_where_tw(int left, int top, int width, int height, Pred pred) {
    app->render();
    const runtime::FrameView f = app->frame();
    int n = 0;
    for (int y = std::max(0, top / 15); y < std::min(f.height, (top + height) / 15); ++y) {
      for (int x = std::max(0, left / 15); x < std::min(f.width, (left + width) / 15); ++x) {
        const std::uint32_t p = f.at(x, y);
        if (pred(static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255))) ++n;
      }
    }
    return n;
  }
  // Pixels in the box that are not black.
  int count_ink_tw(int left, int top, int width, int height) {
    app->render();
    const runtime::FrameView f = app->frame();
    int n = 0;
    for (int y = std::max(0, top / 15); y < std::min(f.height, (top + height) / 15); ++y) {
      for (int x = std::max(0, left / 15); x < std::min(f.width, (left + width) / 15); ++x) {
        if ((f.at(x, y) & 0xFFFFFF) > 0x101010) ++n;
      }
    }
    return n;
  }

  // The right-most column (display pixels) in the box with a pixel not near black; -1 for none.
  int ink_right_tw(int left, int top, int width, int height) {
    app->render();
    const runtime::FrameView f = app->frame();
    int right = -1;
    for (int y = std::max(0, top / 15); y < std::min(f.height, (top + height) / 15); ++y) {
      for (int x = std::max(0, left / 15); x < std::min(f.width, (left + width) / 15); ++x) {
        const std::uint32_t p = f.at(x, y);
        if (((p >> 16) & 255) > 16 || ((p >> 8) & 255) > 16 || (p & 255) > 16) right = std::max(right, x);
      }
    }
    return right;
  }

  platform::HeadlessPlatform platform;
  std::unique_ptr<runtime::Application> app;
};

}  // namespace pelkin::testing
