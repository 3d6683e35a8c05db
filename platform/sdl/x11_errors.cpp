#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace pelkin::platform {
namespace {

[[noreturn]] void fail(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  // Out at once: Xlib must not be entered again, so no frame, message box or orderly closing of
  // the window can follow.
  _exit(1);
}

std::string display_name(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  return name && *name ? name : "(unnamed)";
}

int on_io_error(Display* display) {
  fail("pelkin: lost the connection to the display " + display_name(display) + "\n");
}

int on_error(Display* display, XErrorEvent* error) {
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  // Core requests have names; an extension's request is told by its two numbers.
  const std::string number = std::to_string(error->request_code);
  char request[80] = "";
  XGetErrorDatabaseText(display, "XRequest", number.c_str(), "", request, sizeof request);
  fail("pelkin: the display " + display_name(display) + " reported an error: " + text + " in request " +
       (*request ? std::string(request) : number + "." + std::to_string(error->minor_code)) + "\n");
}

}  // namespace

void install_x11_error_handlers() {
  XSetIOErrorHandler(on_io_error);
  XSetErrorHandler(on_error);
}

}  // namespace pelkin::platform
