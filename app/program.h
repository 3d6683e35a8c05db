#pragma once
// The project description that the program's entry hands to the forms layer: the start-up screen,
// the three screens in order, the application title and the movie player control.

#include "runtime/application.h"

namespace pelkin::app {

inline constexpr const char* kApplicationTitle = "Kerrin";

runtime::Project project();

}  // namespace pelkin::app
