#pragma once
// The one clock of the program: time since start-up, read from the platform (a steady clock on
// SDL, a manual clock in the headless backend). Timers and movie frames are deadlines on it.

#include <chrono>

namespace pelkin::runtime {

using Time = std::chrono::nanoseconds;
using std::chrono::milliseconds;

}  // namespace pelkin::runtime
