#pragma once
// Form3, the quiz: who is the tadpoles' mother? Three answers judged by a message box, a caption
// that replays the story, and a caption that ends the program.

#include <string_view>

#include "screens/layout_screen.h"

namespace pelkin::screens {

extern const ScreenRecord kForm3Layout;

inline constexpr std::string_view kWrongAnswer = "对不起，你选的答案不正确，请认真想一想，再重新选择。";
inline constexpr std::string_view kRightAnswer = "恭喜你，答对了！";

class Form3 : public LayoutScreen<Form3> {
 public:
  Form3() : LayoutScreen(kForm3Layout) {}
  static std::span<const Handler<Form3>> handlers();

  void Form_Load();
  void Label2_Click();  // answer A
  void Label4_Click();  // answer B
  void Label3_Click();  // answer C
  void Label5_Click();  // exit
  void Label6_Click();  // replay
};

}  // namespace pelkin::screens
