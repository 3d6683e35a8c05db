// The movie player's stored state: exact bytes, round trips, HIMETRIC extents and malformed blobs.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/player_state.h"

namespace pelkin::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PlayerStateTest, TwipsToHimetricRoundsToNearest) {
  struct Case {
    std::int32_t twips, himetric;
  };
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
  s.extent_cx = 1720;
  s.extent_cy = 873;
  s.movie_url = "妈";
  s.src = "妈";
  s.play = false;
  s.bgcolor = "000002";
  return s;
}

// Written out by hand from the field tables; the offsets on the left are used by the malformed cases.
const Bytes kSmallBytes = {
    /* 0x00 */ 0x66, 0x55, 0x66, 0x55,  // "fUfU"
    /* 0x04 */ 0x02, 0x00, 0x00, 0x00,  // movie length
    /* 0x08 */ 0xAB, 0xCD,              // movie
    /* 0x0a */ 0x00, 0x03, 0x00, 0x00,  // version 0x300
    /* 0x0e */ 0xB8, 0x06, 0x00, 0x00,  // _cx 1720
    /* 0x12 */ 0x69, 0x03, 0x00, 0x00,  // _cy 873
    // FlashVars "": type, count 2, terminator
    /* 0x16 */ 0x08, 0x00, /* 0x18 */ 0x02, 0x00, 0x00, 0x00, /* 0x1c */ 0x00, 0x00,
    // Movie "妈" (U+5988)
    /* 0x1e */ 0x08, 0x00, /* 0x20 */ 0x04, 0x00, 0x00, 0x00, /* 0x24 */ 0x88, 0x59, /* 0x26 */ 0x00, 0x00,
    // Src "妈"
    /* 0x28 */ 0x08, 0x00, /* 0x2a */ 0x04, 0x00, 0x00, 0x00, /* 0x2e */ 0x88, 0x59, /* 0x30 */ 0x00, 0x00,
    // WMode "Window"
    /* 0x32 */ 0x08, 0x00, /* 0x34 */ 0x0E, 0x00, 0x00, 0x00,
    /* 0x38 */ 'W', 0, 'i', 0, 'n', 0, 'd', 0, 'o', 0, 'w', 0, /* 0x44 */ 0x00, 0x00,
    // Play False, Loop True
    /* 0x46 */ 0x0B, 0x00, /* 0x48 */ 0x00, 0x00,
    /* 0x4a */ 0x0B, 0x00, /* 0x4c */ 0xFF, 0xFF,
    // Quality "High"
    /* 0x4e */ 0x08, 0x00, /* 0x50 */ 0x0A, 0x00, 0x00, 0x00, /* 0x54 */ 'H', 0, 'i', 0, 'g', 0, 'h', 0,
    /* 0x5c */ 0x00, 0x00,
    // SAlign ""
    /* 0x5e */ 0x08, 0x00, /* 0x60 */ 0x02, 0x00, 0x00, 0x00, /* 0x64 */ 0x00, 0x00,
    // Menu True
    /* 0x66 */ 0x0B, 0x00, /* 0x68 */ 0xFF, 0xFF,
    // Base ""
    /* 0x6a */ 0x08, 0x00, /* 0x6c */ 0x02, 0x00, 0x00, 0x00, /* 0x70 */ 0x00, 0x00,
    // AllowScriptAccess "always"
    /* 0x72 */ 0x08, 0x00, /* 0x74 */ 0x0E, 0x00, 0x00, 0x00,
    /* 0x78 */ 'a', 0, 'l', 0, 'w', 0, 'a', 0, 'y', 0, 's', 0, /* 0x84 */ 0x00, 0x00,
    // Scale "ShowAll"
    /* 0x86 */ 0x08, 0x00, /* 0x88 */ 0x10, 0x00, 0x00, 0x00,
    /* 0x8c */ 'S', 0, 'h', 0, 'o', 0, 'w', 0, 'A', 0, 'l', 0, 'l', 0, /* 0x9a */ 0x00, 0x00,
    // DeviceFont False, EmbedMovie True
    /* 0x9c */ 0x0B, 0x00, /* 0x9e */ 0x00, 0x00,
    /* 0xa0 */ 0x0B, 0x00, /* 0xa2 */ 0xFF, 0xFF,
    // BGColor "000002"
    /* 0xa4 */ 0x08, 0x00, /* 0xa6 */ 0x0E, 0x00, 0x00, 0x00,
    /* 0xaa */ '0', 0, '0', 0, '0', 0, '0', 0, '0', 0, '2', 0, /* 0xb6 */ 0x00, 0x00,
    // SWRemote ""
    /* 0xb8 */ 0x08, 0x00, /* 0xba */ 0x02, 0x00, 0x00, 0x00, /* 0xbe */ 0x00, 0x00,
    /* 0xc0: end */
};

TEST(PlayerStateTest, EncodesTheExactBytes) { EXPECT_EQ(encode_player_state(small_state()), kSmallBytes); }

TEST(PlayerStateTest, DecodesTheExactBytes) { EXPECT_EQ(decode_player_state(kSmallBytes), small_state()); }

TEST(PlayerStateTest, RoundTripsEveryField) {
  PlayerState s;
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
  s.swremote = std::string("\xF0\xA0\x80\x80 a\0b", 8);  // U+20000 (a surrogate pair) and a NUL inside
  const Bytes bytes = encode_player_state(s);
  const PlayerState back = decode_player_state(bytes);
  EXPECT_EQ(back, s);
  EXPECT_EQ(encode_player_state(back), bytes);
}

struct MalformedCase {
  const char* name;
  std::function<void(Bytes&)> spoil;  // turns kSmallBytes into the malformed blob
  std::string message;                // what the error says
};

void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(PlayerStateTest, RejectsMalformedBlobsNamingFieldAndOffset) {
  const std::vector<MalformedCase> cases = {
      {"empty blob", [](Bytes& b) { b.clear(); }, "magic at offset 0x0: needs 4 bytes, 0 left"},
      // An SWF file handed over where the state belongs.
      {"bad magic", [](Bytes& b) { b[0] = 'F', b[1] = 'W', b[2] = 'S', b[3] = 6; },
       "magic at offset 0x0: expected 66 55 66 55 (\"fUfU\"), found 46 57 53 06"},
      // A movie length larger than the whole blob.
      {"movie length past the end", [](Bytes& b) { b[4] = b[5] = b[6] = b[7] = 0xFF; },
       "movie length at offset 0x4: movie of 4294967295 bytes runs past the end (184 bytes left)"},
      {"cut inside the extent", [](Bytes& b) { b.resize(0x14); }, "_cy at offset 0x12: needs 4 bytes, 2 left"},
      // Neither 8 (text) nor 11 (boolean).
      {"unknown type code", [](Bytes& b) { put16(b, 0x16, 3); }, "FlashVars at offset 0x16: unknown type code 3"},
      {"text where a boolean belongs", [](Bytes& b) { put16(b, 0x46, 8); },
       "Play at offset 0x46: type code 8 (a text) where a boolean (11) belongs"},
      {"boolean where a text belongs", [](Bytes& b) { put16(b, 0x32, 11); },
       "WMode at offset 0x32: type code 11 (a boolean) where a text (8) belongs"},
      // UTF-16 comes in two-byte units.
      {"odd text byte count", [](Bytes& b) { b[0x18] = 3; }, "FlashVars at offset 0x18: odd text byte count 3"},
      // The count includes the terminator, so it is at least 2.
      {"no room for the terminator", [](Bytes& b) { b[0x18] = 0; },
       "FlashVars at offset 0x18: text byte count 0 leaves no room for the terminator"},
      {"text past the end", [](Bytes& b) { b[0xba] = 4; },
       "SWRemote at offset 0xba: text byte count 4 runs past the end (2 bytes left)"},
      {"last byte missing", [](Bytes& b) { b.pop_back(); },
       "SWRemote at offset 0xba: text byte count 2 runs past the end (1 byte left)"},
      {"missing terminator", [](Bytes& b) { b[0x44] = 'x'; },
       "WMode at offset 0x44: text does not end in a two-byte zero terminator"},
      // Only -1 and 0 are booleans; anything else would not encode back to the same bytes.
      {"boolean neither true nor false", [](Bytes& b) { put16(b, 0x4c, 1); },
       "Loop at offset 0x4c: boolean 1 is neither -1 (True) nor 0 (False)"},
      {"unpaired high surrogate", [](Bytes& b) { put16(b, 0x24, 0xD800); },
       "Movie at offset 0x24: unpaired high surrogate 0xd800"},
      {"unpaired low surrogate", [](Bytes& b) { put16(b, 0x2e, 0xDC00); },
       "Src at offset 0x2e: unpaired low surrogate 0xdc00"},
      {"bytes left over", [](Bytes& b) { b.push_back(0); }, "end at offset 0xc0: 1 byte left over after SWRemote"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = kSmallBytes;
    c.spoil(bytes);
    try {
      decode_player_state(bytes);
      ADD_FAILURE() << "decoded without an error";
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), "player state: " + c.message);
    }
  }
}

// Every cut of a valid blob fails cleanly (and, under the address sanitizer, without reading past
// the cut).
TEST(PlayerStateTest, RejectsEveryTruncation) {
  for (std::size_t n = 0; n < kSmallBytes.size(); ++n) {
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
      EXPECT_NE(std::string(e.what()).find("player state: Base: invalid UTF-8 at byte"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace pelkin::formats
