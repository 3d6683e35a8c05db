#pragma once
// Form2, the story scene: the turtle, the mother frog, the carp and the lotus stand throughout;
// clicking the green arrows shows the tadpoles' lines, and two seconds later each answer with the
// next arrow. The story's state is only the controls' Visible flags and the timers' Enabled flags.

#include "screens/layout_screen.h"

namespace pelkin::screens {

extern const ScreenRecord kForm2Layout;

class Form2 : public LayoutScreen<Form2> {
 public:
  Form2() : LayoutScreen(kForm2Layout) {}
  static std::span<const Handler<Form2>> handlers();

  void Form_Load();
  void Image4_Click();
  void Timer1_Timer();
  void Image5_Click();
  void Timer2_Timer();
  void Image6_Click();
  void Timer3_Timer();
  void Image8_Click();
  void Image9_Click();
};

}  // namespace pelkin::screens
