/*
 * Forwards each service to the current Application, throwing RuntimeError when none is running;
 * Screen sizes are read from the display at each call and converted to twips, 1920 pixels giving
 * 28800.
 */
#include "runtime/services.h"

#include "runtime/application.h"
#include "runtime/error.h"
#include "runtime/units.h"

namespace pelkin::runtime {
namespace {
Application& app() {
  Application* a = current_application();
  if (!a) throw RuntimeError("no program is running");
  return *a;
}
}  // namespace

float screen_width() { return px_to_twips(app().platform().display_size().width); }
float screen_height() { return px_to_twips(app().platform().display_size().height); }
void message_box(std::string_view prompt) { app().message_box(prompt); }
void end_program() { app().end(); }
Form& forms(std::string_view name) { return app().form(name); }

}  // namespace pelkin::runtime
