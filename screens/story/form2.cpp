#include "screens/story/form2.h"

#include "runtime/services.h"
#include "screens/full_screen.h"

namespace pelkin::screens {

std::span<const Handler<Form2>> Form2::handlers() {
  static constexpr Handler<Form2> table[] = {
      {"Form", EventKind::Load, &Form2::Form_Load},
      {"Image4", EventKind::Click, &Form2::Image4_Click},
      {"Timer1", EventKind::Timer, &Form2::Timer1_Timer},
      {"Image5", EventKind::Click, &Form2::Image5_Click},
      {"Timer2", EventKind::Timer, &Form2::Timer2_Timer},
      {"Image6", EventKind::Click, &Form2::Image6_Click},
      {"Timer3", EventKind::Timer, &Form2::Timer3_Timer},
      {"Image8", EventKind::Click, &Form2::Image8_Click},
      {"Image9", EventKind::Click, &Form2::Image9_Click},
  };
  return table;
}

void Form2::Form_Load() { fill_display(*this); }

// Step 1: the tadpoles ask the carp.
void Form2::Image4_Click() {
  label("Label1").set_visible(true);
  label("Label7").set_visible(false);
  player("ShockwaveFlash4").set_visible(true);
  player("ShockwaveFlash5").set_visible(false);
  player("ShockwaveFlash6").set_visible(false);
  player("ShockwaveFlash9").set_visible(false);
  image("Image4").set_visible(false);
  timer("Timer1").set_enabled(true);
}

// The carp's answer and the next arrow.
void Form2::Timer1_Timer() {
  label("Label2").set_visible(true);
  image("Image5").set_visible(true);
}

// Step 2: the call to the turtle.
void Form2::Image5_Click() {
  image("Image5").set_visible(false);
  label("Label1").set_visible(false);
  label("Label2").set_visible(false);
  player("ShockwaveFlash4").set_visible(false);
  label("Label3").set_visible(true);
  image("Image3").set_visible(true);
  timer("Timer1").set_enabled(false);
  timer("Timer2").set_enabled(true);
}

// The turtle's answer and the next arrow.
void Form2::Timer2_Timer() {
  label("Label4").set_visible(true);
  image("Image6").set_visible(true);
}

// Step 3: the call to the mother frog.
void Form2::Image6_Click() {
  timer("Timer2").set_enabled(false);
  timer("Timer3").set_enabled(true);
  label("Label3").set_visible(false);
  label("Label4").set_visible(false);
  image("Image3").set_visible(false);
  image("Image6").set_visible(false);
  player("ShockwaveFlash7").set_visible(true);
  label("Label5").set_visible(true);
}

// The mother frog's answer and the next arrow.
void Form2::Timer3_Timer() {
  label("Label6").set_visible(true);
  image("Image8").set_visible(true);
}

// Step 4: the closing line and the last arrow.
void Form2::Image8_Click() {
  timer("Timer3").set_enabled(false);
  label("Label5").set_visible(false);
  label("Label6").set_visible(false);
  player("ShockwaveFlash7").set_visible(false);
  player("ShockwaveFlash8").set_visible(true);
  image("Image8").set_visible(false);
  image("Image9").set_visible(true);
  label("Label8").set_visible(true);
}

// Step 5: on to the quiz.
void Form2::Image9_Click() {
  runtime::forms("Form3").show();
  unload();
}

}  // namespace pelkin::screens
