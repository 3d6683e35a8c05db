#pragma once
// The run-time services as the handlers call them: the display object, the message box, End and
// the screens' default instances.

#include <string_view>

#include "runtime/form.h"

namespace pelkin::runtime {

// `Screen`.`Width` and `Screen`.`Height`: the display's size in twips, read at each call.
float screen_width();
float screen_height();

// The message box with a single OK button, no icon, the application title as its caption.
void message_box(std::string_view prompt);

// Ends the program at once.
[[noreturn]] void end_program();

// The default instance of a screen, made on first use.
Form& forms(std::string_view name);

}  // namespace pelkin::runtime
