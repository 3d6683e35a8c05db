/*
 * Builds the project description: Form1 as the start-up screen, each screen made on demand by name
 * through its factory, and make_player for hosted controls.
 */
#include "app/program.h"

#include "player/player.h"
#include "screens/quiz/form3.h"
#include "screens/story/form2.h"
#include "screens/title/form1.h"

namespace pelkin::app {

runtime::Project project() {
  runtime::Project p;
  p.startup = "Form1";
  p.screens = {
      {"Form1", [] { return std::make_unique<screens::Form1>(); }},
      {"Form2", [] { return std::make_unique<screens::Form2>(); }},
      {"Form3", [] { return std::make_unique<screens::Form3>(); }},
  };
  p.title = kApplicationTitle;
  p.hosted_factory = player::make_player;
  return p;
}

// Returns Form1's layout, which matches the project only while p.startup names Form1, so change
// both together.
const screens::ScreenRecord& startup_layout() { return screens::kForm1Layout; }

}  // namespace pelkin::app
