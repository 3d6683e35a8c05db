#pragma once
// The drawings of the movies, each returning its pictures in the movie's order. Where each
// picture stands on its stage and which frames show it is the movie writer's (movies.cpp).

#include <vector>

#include "media/make/art.h"

namespace pelkin::make {

std::vector<IndexedImage> draw_frog_blink();          // 2 pictures of 89 x 60
std::vector<IndexedImage> draw_turtle_hide();         // 5 pictures of 141 x 118
std::vector<IndexedImage> draw_fish_swim();           // 14 pictures of 144 x 52
std::vector<IndexedImage> draw_question_mark_spin();  // 12 pictures of 96 x 67, opaque
std::vector<IndexedImage> draw_email_icon();          // 12 pictures of 50 x 50
std::vector<IndexedImage> draw_restart_arrow();       // 38 pictures of 42 x 34
std::vector<IndexedImage> draw_exit_door();           // 9 pictures of 40 x 40, opaque
IndexedImage draw_start_button();                     // 30 x 30, 32-entry table

Photograph make_photograph();                  // 800 x 600
std::vector<CutOut> tadpole_swim_cutouts();    // the three poses
CutOut tadpole_still_cutout();

Mp3 make_song();   // 44100 Hz stereo, 3553 MPEG-1 Layer III frames
Mp3 make_click();  // 11025 Hz mono, 4 MPEG-2.5 Layer III frames

}  // namespace pelkin::make
