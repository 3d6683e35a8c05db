#pragma once
// What the three screens' layouts must hold, written out from the screens' own tables rather
// than read from the layout data, so that a wrong record in the data shows.

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/layout.h"
#include "screens/quiz/form3.h"
#include "screens/story/form2.h"
#include "screens/title/form1.h"

namespace pelkin::testing {

struct ExpectedScreen {
  const screens::ScreenRecord* layout;
  std::string_view caption;
  std::uint32_t back_color;
  screens::Box design_area;
  std::string_view icon;
  // One letter per record in record order: T timer, P movie player, L label, I picture.
  std::string_view kinds;
  // The control names in record order, separated by blanks.
  std::string_view names;
  std::string_view first_focus;  // the visible player with the lowest tab index
};

inline const ExpectedScreen kScreens[] = {
    {&screens::kForm1Layout, "Form1", 0x80000007, {0, 0, 11880, 8595}, "app_icon", "PPPPPLLLLLLLL",
     "ShockwaveFlash1 ShockwaveFlash5 ShockwaveFlash4 ShockwaveFlash2 ShockwaveFlash3 Label8 Label7 Label6 Label5 "
     "Label4 Label3 Label2 Label1",
     "ShockwaveFlash2"},
    {&screens::kForm2Layout, "Form2", 0x80000012, {60, 345, 10680, 8520}, "", "TTTPPPPPPPPPLIIIIIILLLLLLLIII",
     "Timer3 Timer2 Timer1 ShockwaveFlash9 ShockwaveFlash3 ShockwaveFlash2 ShockwaveFlash1 ShockwaveFlash4 "
     "ShockwaveFlash5 ShockwaveFlash6 ShockwaveFlash7 ShockwaveFlash8 Label8 Image9 Image8 Image7 Image6 Image5 "
     "Image4 Label7 Label6 Label5 Label4 Label3 Label2 Label1 Image3 Image2 Image1",
     "ShockwaveFlash1"},
    {&screens::kForm3Layout, "Form3", 0x80000008, {0, 0, 11670, 9000}, "", "PPPPPPPLLLLLL",
     "ShockwaveFlash7 ShockwaveFlash6 ShockwaveFlash5 ShockwaveFlash3 ShockwaveFlash2 ShockwaveFlash1 "
     "ShockwaveFlash4 Label6 Label5 Label4 Label3 Label2 Label1",
     "ShockwaveFlash1"},
};

// Every movie player: its screen, name, movie, play-on-load setting and visibility at load.
struct ExpectedPlayer {
  std::string_view screen, name, movie;
  bool play, visible;
};

inline const ExpectedPlayer kPlayers[] = {
    {"Form1", "ShockwaveFlash1", "title_music", false, false},
    {"Form1", "ShockwaveFlash5", "email_icon", true, true},
    {"Form1", "ShockwaveFlash4", "start_button", false, true},
    {"Form1", "ShockwaveFlash2", "tadpole_swim", false, true},
    {"Form1", "ShockwaveFlash3", "tadpole_still", false, true},
    {"Form2", "ShockwaveFlash9", "question_mark_spin", true, true},
    {"Form2", "ShockwaveFlash3", "turtle_hide", true, true},
    {"Form2", "ShockwaveFlash2", "fish_swim", true, true},
    {"Form2", "ShockwaveFlash1", "frog_blink", true, true},
    {"Form2", "ShockwaveFlash4", "tadpole_still", false, false},
    {"Form2", "ShockwaveFlash5", "tadpole_swim", false, true},
    {"Form2", "ShockwaveFlash6", "tadpole_still", false, true},
    {"Form2", "ShockwaveFlash7", "frog_blink", true, false},
    {"Form2", "ShockwaveFlash8", "frog_blink", true, false},
    {"Form3", "ShockwaveFlash7", "restart_arrow", true, true},
    {"Form3", "ShockwaveFlash6", "exit_door", true, true},
    {"Form3", "ShockwaveFlash5", "tadpole_still", false, true},
    {"Form3", "ShockwaveFlash3", "turtle_hide", true, true},
    {"Form3", "ShockwaveFlash2", "fish_swim", true, true},
    {"Form3", "ShockwaveFlash1", "question_mark_spin", true, true},
    {"Form3", "ShockwaveFlash4", "frog_blink", true, true},
};

// The records that show the hand pointer; every other record shows the default arrow.
inline const std::set<std::pair<std::string, std::string>> kHandRecords = {
    {"Form2", "Image4"}, {"Form2", "Image5"}, {"Form2", "Image6"}, {"Form2", "Image8"}, {"Form2", "Image9"},
    {"Form3", "Label2"}, {"Form3", "Label3"}, {"Form3", "Label4"}, {"Form3", "Label5"}, {"Form3", "Label6"},
};

// The pictures' sizes in pixels.
struct ExpectedPicture {
  std::string_view name;
  int width, height;
};
inline const ExpectedPicture kPictures[] = {
    {"next_arrow_left", 148, 90}, {"next_arrow_up", 115, 99}, {"next_arrow_right", 124, 97},
    {"froglet_leap", 332, 126},   {"lotus_leaf", 183, 282},   {"lotus_bud", 42, 152},
};

inline const ExpectedScreen& expected_screen(std::string_view caption) {
  for (const ExpectedScreen& s : kScreens) {
    if (s.caption == caption) return s;
  }
  throw std::out_of_range("no screen " + std::string(caption));
}

inline const screens::ControlRecord* find_record(std::string_view screen, std::string_view name) {
  for (const screens::ControlRecord& r : expected_screen(screen).layout->controls) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

}  // namespace pelkin::testing
