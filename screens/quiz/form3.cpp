/*
 * Answers the quiz screen's events. LayoutScreen::raise scans the table below in order and calls
 * the first entry whose control name and event match; an event with no entry is ignored. A wrong
 * or right answer only opens a message box. Label5 ends the program, and Label6 shows Form2 and
 * then unloads this screen.
 */
#include "screens/quiz/form3.h"

#include "runtime/services.h"
#include "screens/full_screen.h"

namespace pelkin::screens {

std::span<const Handler<Form3>> Form3::handlers() {
  static constexpr Handler<Form3> table[] = {
      {"Form", EventKind::Load, &Form3::Form_Load},
      {"Label2", EventKind::Click, &Form3::Label2_Click},
      {"Label4", EventKind::Click, &Form3::Label4_Click},
      {"Label3", EventKind::Click, &Form3::Label3_Click},
      {"Label5", EventKind::Click, &Form3::Label5_Click},
      {"Label6", EventKind::Click, &Form3::Label6_Click},
  };
  return table;
}

void Form3::Form_Load() { fill_display(*this); }

void Form3::Label2_Click() { runtime::message_box(kWrongAnswer); }
void Form3::Label4_Click() { runtime::message_box(kWrongAnswer); }
void Form3::Label3_Click() { runtime::message_box(kRightAnswer); }

void Form3::Label5_Click() { runtime::end_program(); }

// The story again from its opening state; then this screen goes.
void Form3::Label6_Click() {
  runtime::forms("Form2").show();
  unload();
}

}  // namespace pelkin::screens
