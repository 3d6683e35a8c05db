// pelkin: the program's entry. It hands the project description to the forms layer on the SDL
// backend and returns only when the program ends.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/startup_work.h"
#include "platform/sdl/sdl_platform.h"
#include "runtime/fonts.h"

int main() {
  using namespace pelkin;
  // At exit, after the statics that hold surfaces and movies are gone.
  std::atexit(runtime::release_fonts);
  platform::SdlPlatform::begin();  // before any other thread
  // The fonts and the start-up screen's media are made ready while SDL starts.
  app::StartupWork work;
  std::unique_ptr<platform::SdlPlatform> display;
  std::string no_display;
  try {
    display = std::make_unique<platform::SdlPlatform>();
  } catch (const std::exception& e) {
    no_display = e.what();
  }
  try {
    work.finish();  // a missing CJK font is reported before a missing display, as it always was
  } catch (const std::exception& e) {
    std::cerr << "pelkin: " << e.what() << "\n";
    return 1;
  }
  if (!display) {
    std::cerr << "pelkin: " << no_display << "\n";
    return 1;
  }
  runtime::Application application(*display, app::project());
  return application.run();
}
