#pragma once
// The eleven movies as SWF data, before they are written to files (movies.cpp).

#include <string>
#include <vector>

#include "formats/swf/types.h"

namespace pelkin::make {

swf::Movie make_title_music();
swf::Movie make_start_button();
swf::Movie make_email_icon();
swf::Movie make_tadpole_swim();
swf::Movie make_tadpole_still();
swf::Movie make_frog_blink();
swf::Movie make_turtle_hide();
swf::Movie make_fish_swim();
swf::Movie make_question_mark_spin();
swf::Movie make_restart_arrow();
swf::Movie make_exit_door();

}  // namespace pelkin::make
