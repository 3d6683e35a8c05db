#pragma once

#include "runtime/form.h"

namespace pelkin::screens {

// The full-screen rule with which every screen's Load begins: Left 0, Top 0, then Width and
// Height the display's, each read from Screen just before its write and passed on unchanged.
void fill_display(runtime::Form& form);

}  // namespace pelkin::screens
