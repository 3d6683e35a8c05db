// The button under the mouse: its looks (up, lighter when over, darker and shifted when down),
// its hit area (the hit record's whole shape, transparent pixels included), and the sound of
// each change.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

// Roll-out, roll-over, press and release sounds, ids 10 to 13; 0 leaves a slot empty.
using SlotIds = std::array<std::uint16_t, 4>;

// A 4000 by 3000-twip stage (200 by 150 box pixels) with a button at (2000, 1500). Each record
// shows a 2000-twip square from -1000 to 1000 filled with a 4 by 4 grey picture whose top-left
// pixel is transparent. Up and over stand at (0, 0), over lightened (x 179/256 + 77); down
// stands 200 twips left, x 218/256 + 39; the hit record stands 100 twips left.
Bytes button_movie(const SlotIds& slots) {
  std::vector<std::uint8_t> indices(16, 1);
  indices[0] = 0;
  swf::BitmapFill fill = picture_fill(1, -1000, -1000, 500);

  swf::ColorTransform lighter;
  lighter.has_mult = lighter.has_add = true;
  lighter.r_mult = lighter.g_mult = lighter.b_mult = 179;
  lighter.r_add = lighter.g_add = lighter.b_add = 77;
  swf::ColorTransform darker = lighter;
  darker.r_mult = darker.g_mult = darker.b_mult = 218;
  darker.r_add = darker.g_add = darker.b_add = 39;

  swf::DefineButton2 button;
  button.id = 3;
  auto record = [](bool up, bool over, bool down, bool hit, swf::Twips x, swf::ColorTransform colour) {
    swf::ButtonRecord r;
    r.states = {up, over, down, hit};
    r.character_id = 2;
    r.depth = 1;
    r.matrix = swf::Matrix::translate(x, 0);
    r.color_transform = colour;
    return r;
  };
  button.records = {record(true, false, false, false, 0, {}), record(false, true, false, false, 0, lighter),
                    record(false, false, true, false, -200, darker),
                    record(false, false, false, true, -100, {})};

  MovieBuilder movie(4000, 3000);
  movie.add(picture(1, 4, 4, {Colour{0, 0, 0, 0}, Colour{128, 128, 128}}, indices))
      .add(rectangle(2, -1000, -1000, 2000, 2000, fill))
      .add(button);
  swf::DefineButtonSound sounds;
  sounds.button_id = 3;
  std::set<std::uint16_t> defined;
  for (std::size_t i = 0; i < 4; ++i) {
    if (slots[i] == 0) continue;
    if (defined.insert(slots[i]).second) movie.add(silent_sound(slots[i]));
    sounds.slots[i] = swf::ButtonSound{slots[i], {}};
  }
  return movie.add(sounds).add(place(1, 3, swf::Matrix::translate(2000, 1500))).show_frame().bytes();
}

// The ids of the sounds played, from their names "<movie>:<id>".
std::vector<std::string> ids_of(const RecordingSink& sink) {
  std::vector<std::string> ids;
  for (const auto& sound : sink.played) ids.push_back(sound->name.substr(sound->name.rfind(':') + 1));
  return ids;
}

enum class Event { Move, Press, Release, Leave };

TEST(Button, EachChangeShowsItsLookAndSoundsItsSlot) {
  const Colour grey{128, 128, 128}, over{166, 166, 166}, down{148, 148, 148}, black{0, 0, 0};
  struct Step {
    const char* name;
    Event event;
    double x, y;
    Colour at_middle;   // box pixel (120, 100), inside every record's square
    Colour at_right;    // box pixel (145, 100), inside the up and over squares, right of down's
    const char* sound;  // the id sounded, or "" for none
  };
  const Step steps[] = {
      {"pointer outside", Event::Move, 10, 10, grey, grey, ""},
      {"pointer enters", Event::Move, 100, 75, over, over, "11"},
      {"moves within", Event::Move, 110, 80, over, over, ""},
      {"press", Event::Press, 110, 80, down, black, "12"},
      {"release", Event::Release, 110, 80, over, over, "13"},
      {"pointer leaves", Event::Move, 10, 10, grey, grey, "10"},
      // The hit square stands 100 twips (5 pixels) left of the drawn one.
      {"hit area left of the picture", Event::Move, 47, 75, over, over, "11"},
      {"picture right of the hit area", Event::Move, 147, 75, grey, grey, "10"},
      // The picture's top-left pixel is transparent; the hit square still holds it.
      {"transparent pixel", Event::Move, 55, 30, over, over, "11"},
      {"press, then leave the hit area", Event::Press, 55, 30, down, black, "12"},
      {"dragged out", Event::Move, 10, 10, grey, grey, ""},
      {"dragged back", Event::Move, 100, 75, down, black, ""},
      {"released over it", Event::Release, 100, 75, over, over, "13"},
      {"pointer leaves the player", Event::Leave, 0, 0, grey, grey, "10"},
  };
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(button_movie({10, 11, 12, 13})), sink);
  Canvas canvas(200, 150);
  canvas.paint(*player.control);
  canvas.save("button_up");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    sink.played.clear();
    switch (step.event) {
      case Event::Move:
        player.control->mouse_move(step.x, step.y);
        break;
      case Event::Press:
        player.control->mouse_button(true, step.x, step.y);
        break;
      case Event::Release:
        player.control->mouse_button(false, step.x, step.y);
        break;
      case Event::Leave:
        player.control->mouse_leave();
        break;
    }
    canvas.paint(*player.control);
    EXPECT_TRUE(near(canvas.pixel(120, 100), step.at_middle, 2)) << to_string(canvas.pixel(120, 100));
    EXPECT_TRUE(near(canvas.pixel(145, 100), step.at_right, 2)) << to_string(canvas.pixel(145, 100));
    EXPECT_EQ(ids_of(sink), std::string(step.sound).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{step.sound});
  }
  // Over, the transparent pixel stays transparent: the black background shows through it.
  player.control->mouse_move(100, 75);
  canvas.paint(*player.control);
  canvas.save("button_over");
  EXPECT_TRUE(near(canvas.pixel(62, 37), black)) << to_string(canvas.pixel(62, 37));
  EXPECT_TRUE(near(canvas.pixel(100, 75), over, 2)) << to_string(canvas.pixel(100, 75));
}

TEST(Button, AnEmptySlotIsSilentAndClicksMayOverlap) {
  // The start button's arrangement: one click sound on roll-out, roll-over and release, none on
  // press.
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(button_movie({10, 10, 0, 10})), sink);
  Canvas canvas(200, 150);
  canvas.paint(*player.control);
  player.control->mouse_move(100, 75);
  player.control->mouse_button(true, 100, 75);
  player.control->mouse_button(false, 100, 75);
  player.control->mouse_button(true, 100, 75);
  player.control->mouse_button(false, 100, 75);
  // Roll-over, then two releases in quick succession, each started anew.
  EXPECT_EQ(ids_of(sink), (std::vector<std::string>{"10", "10", "10"}));
  EXPECT_EQ(sink.played[1], sink.played[2]);  // the same decoded sound, started twice
}

TEST(Button, IgnoresTheMouseUntilItKnowsWhereTheStageIs) {
  // Before the first paint the player does not know its box, so it cannot place the pointer.
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(button_movie({10, 11, 12, 13})), sink);
  player.control->mouse_move(100, 75);
  EXPECT_TRUE(sink.played.empty());
}

}  // namespace
}  // namespace pelkin::player::testing
