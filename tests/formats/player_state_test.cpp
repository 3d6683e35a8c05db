// The movie player's stored state: exact bytes, round trips, HIMETRIC extents and malformed blobs.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/player_state.h"
#include "tests/formats/player_state_cases.h"

namespace pelkin::formats {
namespace {

using namespace cases;

// Checks the player-state codec from several sides: twips_to_himetric against a table of
// conversions, encoding and decoding of small_state against the fixed kSmallBytes image, a round
// trip through every field, and rejection of bad input. Every failure is expected as a FormatError
// whose message begins with "player state: ". The malformed blobs from bad_player_states must
// match that message in full, and invalid UTF-8 only by its start. The truncation test cuts the
// same kSmallBytes image at each length.
TEST(PlayerStateTest, TwipsToHimetricRoundsToNearest) {
  struct Case {
    std::int32_t twips, himetric;
  };
  // The expected values are twips × 2540 / 1440 rounded to nearest: for 975 that is 2476500 / 1440
  // = 1719.79, so 1720. Both int32 limits map to themselves instead of overflowing.
  const std::vector<Case> cases = {
      {0, 0},
      {975, 1720},   // 1719.79
      {495, 873},    // 873.13
      {4215, 7435},  // 7434.79
      {1215, 2143},  // 2143.13
      {15, 26},      // one pixel: 26.46
      {36, 64},      // exactly 63.5: halves round away from zero
      {-36, -64},
      {-240, -423},  // -423.33
      {32767, 57797},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},  // saturates
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(twips_to_himetric(c.twips), c.himetric) << c.twips;
}

// A small state, the one behind kSmallBytes.
PlayerState small_state() {
  PlayerState s;
  s.movie = {0xAB, 0xCD};
  // 1720 and 873 are the HIMETRIC values of 975 and 495 twips from the table above. Fields not set
  // here keep their PlayerState defaults, and kSmallBytes must carry those defaults too.
  s.extent_cx = 1720;
  s.extent_cy = 873;
  s.movie_url = "妈";
  s.src = "妈";
  s.play = false;
  s.bgcolor = "000002";
  return s;
}


TEST(PlayerStateTest, EncodesTheExactBytes) { EXPECT_EQ(encode_player_state(small_state()), kSmallBytes); }

TEST(PlayerStateTest, DecodesTheExactBytes) { EXPECT_EQ(decode_player_state(kSmallBytes), small_state()); }

TEST(PlayerStateTest, RoundTripsEveryField) {
  PlayerState s;
  // i * 7 is cut to 8 bits, so the values wrap: i = 37 gives 259, stored as 3. Over 300 bytes the
  // pattern wraps several times.
  for (int i = 0; i < 300; ++i) s.movie.push_back(static_cast<std::uint8_t>(i * 7));
  s.version = 0x301;
  s.extent_cx = -423;
  s.extent_cy = 7435;
  s.flash_vars = "a=1&b=妈";
  s.movie_url = "C:\\课件\\蝌蚪.swf";
  s.src = "C:\\课件\\蝌蚪.swf";
  s.wmode = "Transparent";
  s.play = false;
  s.loop = false;
  s.quality = "Low";
  s.salign = "TL";
  s.menu = false;
  s.base = ".";
  s.allow_script_access = "never";
  s.scale = "NoBorder";
  s.device_font = true;
  s.embed_movie = false;
  s.bgcolor = "000002";
  // The length 8 is passed explicitly because building the string from the literal alone would
  // stop at the embedded NUL and drop "b".
  s.swremote = std::string("\xF0\xA0\x80\x80 a\0b", 8);  // U+20000 (a surrogate pair) and a NUL inside
  const Bytes bytes = encode_player_state(s);
  const PlayerState back = decode_player_state(bytes);
  EXPECT_EQ(back, s);
  // Encoding the decoded state again must give identical bytes, so the encoder's output depends
  // only on the field values.
  EXPECT_EQ(encode_player_state(back), bytes);
}

TEST(PlayerStateTest, RejectsMalformedBlobsNamingFieldAndOffset) {
  for (const BadFile& c : bad_player_states()) {
    SCOPED_TRACE(c.name);
    try {
      decode_player_state(c.bytes);
      ADD_FAILURE() << "decoded without an error";
    } catch (const FormatError& e) {
      // The whole message is compared, so each case's field name and offset must match exactly.
      EXPECT_EQ(std::string(e.what()), "player state: " + c.message);
    }
  }
}

// Every cut of a valid blob fails cleanly (and, under the address sanitizer, without reading past
// the cut).
TEST(PlayerStateTest, RejectsEveryTruncation) {
  for (std::size_t n = 0; n < kSmallBytes.size(); ++n) {
    // n runs from 0 to size − 1, so every proper prefix, the empty one included, is tried. The
    // full blob is never decoded here.
    const Bytes cut(kSmallBytes.begin(), kSmallBytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(decode_player_state(cut), FormatError) << "cut at " << n;
  }
}

TEST(PlayerStateTest, EncoderRejectsTextsThatAreNotUtf8) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"stray continuation byte", "ab\x80"},
      {"overlong encoding of NUL", "\xC0\x80"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"cut-off sequence", "\xE5\xA6"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    PlayerState s;
    s.base = text;
    try {
      encode_player_state(s);
      ADD_FAILURE() << "encoded without an error";
    } catch (const FormatError& e) {
      // Only the start is checked because the message goes on with the byte offset, which differs
      // per case.
      EXPECT_NE(std::string(e.what()).find("player state: Base: invalid UTF-8 at byte"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace pelkin::formats
