/*
 * Sets Left, Top, Width and Height in that order through the screen's checked setters, each of
 * which repaints a shown screen.
 */
#include "screens/full_screen.h"

#include "runtime/services.h"

namespace pelkin::screens {

void fill_display(runtime::Form& form) {
  form.set_left(0);
  form.set_top(0);
  form.set_width(runtime::screen_width());
  form.set_height(runtime::screen_height());
}

}  // namespace pelkin::screens
