// What the container may write, and how bad writes, stored states and movies fail.

#include <gtest/gtest.h>

#include <string>

#include "player/player.h"
#include "runtime/error.h"
#include "tests/allocations.h"
#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

Bytes two_frames() { return MovieBuilder(1000, 1000).show_frame(2).bytes(); }

TEST(Properties, OnlyPlayingTakesABoolean) {
  RecordingSink sink;
  TestPlayer player = make_test_player(stored_state(two_frames()), sink);
  struct Case {
    const char* name;
    runtime::Variant value;
    const char* message;
  };
  const Case bad[] = {
      {"Playing", 1, "Playing takes True or False, not a number"},
      {"Playing", std::string_view("True"), "Playing takes True or False, not a text"},
      {"Visible", true, "the property \"Visible\" cannot be set"},
      {"Loop", false, "the property \"Loop\" cannot be set"},
      {"", true, "the property \"\" cannot be set"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    try {
      player.control->set_property(c.name, c.value);
      ADD_FAILURE() << "no error";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("movie player: ") + c.message);
    }
    EXPECT_TRUE(player->playing());  // a failed write changes nothing
  }
  player.control->set_property("Playing", false);
  EXPECT_FALSE(player->playing());
  player.control->set_property("playing", true);  // names are matched in any case
  EXPECT_TRUE(player->playing());
}

TEST(Properties, BadStoredStatesAndMoviesFailWithTheirReason) {
  Bytes truncated = stored_state(two_frames());
  truncated.resize(truncated.size() / 2);
  Bytes not_a_movie = stored_state(Bytes{'F', 'W', 'S', 5, 8, 0, 0, 0});
  Bytes bad_colour = stored_state(two_frames(), [](formats::PlayerState& s) { s.bgcolor = "00002"; });
  swf::DefineBitsLossless huge = picture(1, 2, 2, {Colour{1, 2, 3}}, {0, 0, 0, 0});
  huge.width = 9000;
  swf::DefineBitsLossless short_data = picture(1, 2, 2, {Colour{1, 2, 3}}, {0, 0, 0, 0});
  short_data.height = 40;
  swf::DefineSound bad_sound = silent_sound(1);
  bad_sound.data.resize(60);
  struct Case {
    const char* name;
    Bytes state;
    const char* prefix;
  };
  const Case cases[] = {
      // The blob ends inside its settings.
      {"truncated state", truncated, "movie player: stored state: "},
      // A header that promises more than it holds.
      {"broken movie", not_a_movie, "movie player: movie: "},
      // Five digits are not a colour.
      {"bad BGColor", bad_colour, "movie player: BGColor \"00002\""},
      // Wider than any movie picture may be.
      {"huge picture", stored_state(MovieBuilder(100, 100).add(huge).show_frame().bytes()),
       "movie player: movie: DefineBitsLossless 1: 9000 by 2 pixels is larger"},
      // Pixel data for 2 rows where the header says 40.
      {"short pixel data", stored_state(MovieBuilder(100, 100).add(short_data).show_frame().bytes()),
       "movie player: movie: DefineBitsLossless 1: the pixel data holds"},
      // An MP3 frame cut short: nothing decodes.
      {"cut sound", stored_state(MovieBuilder(100, 100).add(bad_sound).show_frame().bytes()),
       "movie player: movie: DefineSound 1: MP3: no decodable frame"},
  };
  RecordingSink sink;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      make_test_player(c.state, sink);
      ADD_FAILURE() << "no error";
    } catch (const runtime::RuntimeError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << e.what();
    }
  }
}

// A header may ask for a picture as large as movie players allow; when the pixel data ends early,
// the picture is refused without first taking the memory that the header asks for.
TEST(Properties, PictureDataThatEndsEarlyIsRefusedWithoutTheMemoryItsHeaderAsks) {
  swf::DefineBitsLossless claim = picture(1, 2, 2, {Colour{1, 2, 3}}, {0, 0, 0, 0});
  claim.width = 8191;
  claim.height = 2048;  // 16,775,168 pixels, the data of four
  const Bytes state = stored_state(MovieBuilder(100, 100).add(claim).show_frame().bytes());
  RecordingSink sink;
  std::string error;
  const auto largest = pelkin::testing::largest_allocation([&] {
    try {
      make_test_player(state, sink);
    } catch (const runtime::RuntimeError& e) {
      error = e.what();
    }
  });
  EXPECT_EQ(error.rfind("movie player: movie: DefineBitsLossless 1: the pixel data holds", 0), 0u) << error;
  if (!largest) GTEST_SKIP() << "allocations are seen only under the address sanitizer";
  EXPECT_LT(*largest, std::size_t{1} << 20) << "bytes taken at once to refuse a picture of 20 bytes of data";
}

}  // namespace
}  // namespace pelkin::player::testing
