// pelkin: the program's entry. It hands the project description to the forms layer on the SDL
// backend and returns only when the program ends.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "app/program.h"
#include "platform/sdl/sdl_platform.h"
#include "runtime/error.h"
#include "runtime/fonts.h"
#include "runtime/text.h"

int main() {
  using namespace pelkin;
  // At exit, after the statics that hold surfaces and movies are gone.
  std::atexit(runtime::release_fonts);
  try {
    runtime::check_fonts();
  } catch (const std::exception& e) {
    std::cerr << "pelkin: " << e.what() << "\n";
    return 1;
  }
  std::unique_ptr<platform::SdlPlatform> display;
  try {
    display = std::make_unique<platform::SdlPlatform>();
  } catch (const std::exception& e) {
    std::cerr << "pelkin: " << e.what() << "\n";
    return 1;
  }
  runtime::Application application(*display, app::project());
  return application.run();
}
