#pragma once
// The project description that the program's entry hands to the forms layer: the start-up screen,
// the three screens in order, the application title and the movie player control.

#include "runtime/application.h"
#include "screens/layout.h"

namespace pelkin::app {

inline constexpr const char* kApplicationTitle = "Kerrin";

runtime::Project project();

// The layout of the project's start-up screen.
const screens::ScreenRecord& startup_layout();

}  // namespace pelkin::app
