#pragma once
// Form1, the title screen: the subject line, the title, two still tadpoles, "开始" with the start
// button beside it, the credits with the moving e-mail sign, and the hidden song player.

#include "screens/layout_screen.h"

namespace pelkin::screens {

extern const ScreenRecord kForm1Layout;

class Form1 : public LayoutScreen<Form1> {
 public:
  Form1() : LayoutScreen(kForm1Layout) {}
  static std::span<const Handler<Form1>> handlers();

  void Form_Load();
  void ShockwaveFlash4_GotFocus();
};

}  // namespace pelkin::screens
