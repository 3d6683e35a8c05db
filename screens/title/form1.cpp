#include "screens/title/form1.h"

#include "runtime/services.h"
#include "screens/full_screen.h"

namespace pelkin::screens {

std::span<const Handler<Form1>> Form1::handlers() {
  static constexpr Handler<Form1> table[] = {
      {"Form", EventKind::Load, &Form1::Form_Load},
      {"ShockwaveFlash4", EventKind::GotFocus, &Form1::ShockwaveFlash4_GotFocus},
  };
  return table;
}

void Form1::Form_Load() {
  fill_display(*this);
  player("ShockwaveFlash4").set_property("Playing", true);  // the start button
  player("ShockwaveFlash5").set_property("Playing", true);  // the e-mail sign, already playing
}

// The start button's player took the focus: on to the story.
void Form1::ShockwaveFlash4_GotFocus() {
  runtime::forms("Form2").show();
  hide();
}

}  // namespace pelkin::screens
