// The three layouts as data: their records, kinds and order, tab indexes, picture boxes, pointers,
// and the stored state that each movie player is handed.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/bmp.h"
#include "formats/player_state.h"
#include "media/catalogue.h"
#include "screens/layout_screen.h"
#include "tests/screens/expected.h"

namespace pelkin::testing {
namespace {

using screens::ControlRecord;
using screens::Kind;

// Gives the one-letter code that ExpectedScreen::kinds uses for each kind, so a whole layout's
// record order can be compared as one string.
char letter(Kind k) {
  switch (k) {
    case Kind::Timer: return 'T';
    case Kind::Player: return 'P';
    case Kind::Label: return 'L';
    case Kind::Image: return 'I';
  }
  // Reached only for a value that matches none of the four cases, which then makes the kinds
  // string differ from the expected one.
  return '?';
}
// Gives the name prefix each kind's records must carry; for example a player must be named
// ShockwaveFlash followed by digits.
std::string_view prefix(Kind k) {
  switch (k) {
    case Kind::Timer: return "Timer";
    case Kind::Player: return "ShockwaveFlash";
    case Kind::Label: return "Label";
    case Kind::Image: return "Image";
  }
  return "?";
}

TEST(Layouts, ScreenRecordsAndTheirControlsInRecordOrder) {
  for (const ExpectedScreen& want : kScreens) {
    SCOPED_TRACE(std::string(want.caption));
    const screens::ScreenRecord& s = *want.layout;
    EXPECT_EQ(s.caption, want.caption);
    EXPECT_EQ(s.link_topic, want.caption);
    EXPECT_EQ(s.back_color, want.back_color);
    EXPECT_EQ(s.icon, want.icon);
    EXPECT_EQ(s.border_style, 0);
    EXPECT_FALSE(s.show_in_taskbar);
    EXPECT_EQ(s.startup_position, 3);
    // The boxes are compared as vectors, so one check covers all four values and a failure prints
    // both boxes whole.
    EXPECT_EQ((std::vector<int>{s.design_area.left, s.design_area.top, s.design_area.width, s.design_area.height}),
              (std::vector<int>{want.design_area.left, want.design_area.top, want.design_area.width,
                                want.design_area.height}));
    std::string kinds, names;
    std::set<std::string_view> seen;
    for (const ControlRecord& r : s.controls) {
      kinds += letter(r.kind);
      // Joins the names with single blanks and no leading blank, so the result can be compared
      // character for character with ExpectedScreen::names.
      names += (names.empty() ? "" : " ") + std::string(r.name);
      // The insert's second member is false when the name was already seen, which flags a
      // duplicate record.
      EXPECT_TRUE(seen.insert(r.name).second) << "two records named " << r.name;
      // A name is its kind's prefix and a number.
      const std::string_view p = prefix(r.kind);
      // The size test requires at least one character after the prefix. With the digit test,
      // ShockwaveFlash12 passes, while Label, LabelX and Label3a fail.
      EXPECT_TRUE(r.name.starts_with(p) && r.name.size() > p.size() &&
                  r.name.substr(p.size()).find_first_not_of("0123456789") == std::string_view::npos)
          << r.name;
    }
    // The kinds string says at once how many records of each kind there are and that the
    // players (and the story scene's timers before them) come first.
    EXPECT_EQ(kinds, want.kinds);
    EXPECT_EQ(names, want.names);
  }
}

// Form1 holds 13 labels and players, so its sorted tab indexes must be exactly 0 to 12. Form2's 9
// players and 8 labels must give 0 to 16.
TEST(Layouts, TabIndexesRunFromZeroWithoutGapsOverLabelsAndPlayers) {
  for (const ExpectedScreen& want : kScreens) {
    SCOPED_TRACE(std::string(want.caption));
    std::vector<int> tabs;
    for (const ControlRecord& r : want.layout->controls) {
      if (r.kind == Kind::Label || r.kind == Kind::Player) {
        tabs.push_back(r.tab_index);
      } else {
        EXPECT_EQ(r.tab_index, -1) << r.name << ": pictures and timers hold no tab index";
      }
    }
    std::sort(tabs.begin(), tabs.end());
    // Builds 0, 1, ..., n-1 for the number of tab-holding records, so any gap or duplicate index
    // makes the vectors differ.
    std::vector<int> want_tabs(tabs.size());
    for (std::size_t i = 0; i < want_tabs.size(); ++i) want_tabs[i] = static_cast<int>(i);
    EXPECT_EQ(tabs, want_tabs);

    // The first focus: the visible player with the lowest tab index.
    const ControlRecord* first = nullptr;
    for (const ControlRecord& r : want.layout->controls) {
      // Tab indexes are unique by the check above, so the strict comparison never has to break a
      // tie.
      if (r.kind == Kind::Player && r.visible && (!first || r.tab_index < first->tab_index)) first = &r;
    }
    // A screen with no visible player ends the whole test here instead of dereferencing null.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, want.first_focus);
  }
}

// At 15 twips a pixel, next_arrow_left's 148 by 90 pixels need a box of 2220 by 1350 twips.
TEST(Layouts, EveryPictureBoxIsItsPictureAtFifteenTwipsAPixel) {
  std::map<std::string_view, std::pair<int, int>> sizes;
  for (const ExpectedPicture& p : kPictures) sizes[p.name] = {p.width, p.height};
  std::set<std::string_view> used;
  for (const ExpectedScreen& screen : kScreens) {
    for (const ControlRecord& r : screen.layout->controls) {
      if (r.kind != Kind::Image) {
        EXPECT_TRUE(r.picture.empty()) << r.name;
        continue;
      }
      SCOPED_TRACE(std::string(screen.caption) + "." + std::string(r.name));
      EXPECT_FALSE(r.stretch);
      if (r.picture.empty()) {
        // The one empty picture control: 9 by 1 pixels that draw nothing.
        EXPECT_EQ(std::string(screen.caption) + "." + std::string(r.name), "Form2.Image7");
        // 135 by 15 twips is the 9 by 1 pixels at 15 twips a pixel.
        EXPECT_EQ(r.box.width, 135);
        EXPECT_EQ(r.box.height, 15);
        continue;
      }
      used.insert(r.picture);
      const auto file = media::picture(r.picture);
      const formats::BitmapInfoHeader header = formats::read_info_header(file, 14, "BMP");
      EXPECT_EQ(header.bit_count, 24) << "a 24-bit bitmap";
      const formats::Bitmap bmp = formats::read_bmp(file);
      EXPECT_EQ(r.box.width, bmp.width * 15);
      EXPECT_EQ(r.box.height, bmp.height * 15);
      // Asserting first keeps operator[] below from inserting a zero-sized entry for an unknown
      // picture.
      ASSERT_TRUE(sizes.contains(r.picture)) << r.picture;
      EXPECT_EQ(bmp.width, sizes[r.picture].first);
      EXPECT_EQ(bmp.height, sizes[r.picture].second);
    }
  }
  // Each name in used was asserted to be in kPictures, so used reaches 6 only if every listed
  // picture appears on some screen.
  EXPECT_EQ(used.size(), std::size(kPictures)) << "every picture of the catalogue is shown somewhere";
}

TEST(Layouts, TheHandPointerOnExactlyTheTenClickableRecords) {
  std::set<std::pair<std::string, std::string>> hands;
  for (const ExpectedScreen& screen : kScreens) {
    for (const ControlRecord& r : screen.layout->controls) {
      // A custom pointer must name the hand icon. Any other record must keep pointer 0 with no
      // icon, so a stray icon is caught as well.
      if (r.mouse_pointer == screens::kCustomPointer) {
        EXPECT_EQ(r.mouse_icon, "hand_pointer") << r.name;
        hands.insert({std::string(screen.caption), std::string(r.name)});
      } else {
        EXPECT_EQ(r.mouse_pointer, 0) << r.name;
        EXPECT_TRUE(r.mouse_icon.empty()) << r.name;
      }
    }
  }
  // Set equality catches both a missing hand record and an extra one.
  EXPECT_EQ(hands, kHandRecords);
}

// The stored state ------------------------------------------------------------------------------

// Reads the stored state's framing and the type code of each of its 16 settings, independently of
// the program's own decoder, so that an encoder and decoder that agree on a wrong layout show.
struct RawState {
  std::uint32_t magic = 0, movie_length = 0, version = 0;
  std::int32_t cx = 0, cy = 0;
  std::vector<std::uint16_t> types;
  // The test compares this with the blob's size to prove that nothing trails the last setting.
  std::size_t end = 0;  // where the last setting ends
};

// Reads the blob little-endian in order: magic, movie length, the movie bytes, version, cx, cy,
// then 16 typed settings. Any read past the end throws out_of_range giving the offset reached.
RawState walk(std::span<const std::uint8_t> b) {
  std::size_t at = 0;
  auto need = [&](std::size_t n) {
    if (at + n > b.size()) throw std::out_of_range("the stored state ends at " + std::to_string(at));
  };
  auto u16 = [&] {
    need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    at += 2;
    return v;
  };
  auto u32 = [&] {
    need(4);
    // The top byte is widened to 32 bits before the shift by 24, so it never shifts into an int's
    // sign bit.
    const std::uint32_t v = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    at += 4;
    return v;
  };
  RawState s;
  s.magic = u32();
  s.movie_length = u32();
  // The movie length comes from the blob itself, so it is bounds-checked before the bytes are
  // skipped.
  need(s.movie_length);
  at += s.movie_length;
  s.version = u32();
  s.cx = static_cast<std::int32_t>(u32());
  s.cy = static_cast<std::int32_t>(u32());
  for (int i = 0; i < 16; ++i) {
    const std::uint16_t type = u16();
    s.types.push_back(type);
    if (type == 8) {
      const std::uint32_t count = u32();
      need(count);
      // The count includes two closing zero bytes. Requiring at least 2 keeps both reads inside
      // the checked range.
      if (count < 2 || b[at + count - 1] != 0 || b[at + count - 2] != 0) {
        throw std::out_of_range("setting " + std::to_string(i + 1) + " lacks its terminator");
      }
      at += count;
    } else if (type == 11) {
      const std::uint16_t v = u16();
      // A type 11 setting holds only 0 or 0xFFFF.
      if (v != 0 && v != 0xFFFF) throw std::out_of_range("setting " + std::to_string(i + 1) + " is no boolean");
    } else {
      throw std::out_of_range("setting " + std::to_string(i + 1) + " has type " + std::to_string(type));
    }
  }
  s.end = at;
  return s;
}

// Twips to HIMETRIC, 2540 to 1440 twips, to the nearest whole number.
std::int32_t himetric(int twips) { return static_cast<std::int32_t>((twips * 2540LL + 720) / 1440); }

TEST(StoredState, EveryPlayerCarriesItsMovieItsExtentAndItsSettings) {
  // The type code of each of the 16 settings in stored order; walk must read exactly these.
  const std::vector<std::uint16_t> kTypes = {8, 8, 8, 8, 11, 11, 8, 8, 11, 8, 8, 8, 11, 11, 8, 8};
  int players = 0;
  for (const ExpectedPlayer& want : kPlayers) {
    SCOPED_TRACE(std::string(want.screen) + "." + std::string(want.name));
    const ControlRecord* r = find_record(want.screen, want.name);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->kind, Kind::Player);
    ++players;
    EXPECT_EQ(r->visible, want.visible);

    const std::span<const std::uint8_t> blob = screens::stored_state(*r);
    const auto movie = media::movie(want.movie);
    RawState raw;
    // A blob that walk rejects ends the whole test, because the checks below read from the blob
    // and the parsed values.
    ASSERT_NO_THROW(raw = walk(blob));
    EXPECT_EQ(raw.magic, 0x55665566u) << "fUfU";
    EXPECT_EQ(raw.movie_length, movie.size());
    // The movie bytes start 8 bytes in, right after the magic and the length.
    EXPECT_TRUE(std::equal(movie.begin(), movie.end(), blob.begin() + 8)) << "the movie's own bytes";
    EXPECT_EQ(raw.version, 0x300u);
    EXPECT_EQ(raw.cx, himetric(r->box.width));
    EXPECT_EQ(raw.cy, himetric(r->box.height));
    EXPECT_EQ(raw.types, kTypes);
    EXPECT_EQ(raw.end, blob.size()) << "nothing after the last setting";

    const formats::PlayerState s = formats::decode_player_state(blob);
    EXPECT_TRUE(s.movie == std::vector<std::uint8_t>(movie.begin(), movie.end()));
    EXPECT_EQ(s.extent_cx, raw.cx);
    EXPECT_EQ(s.extent_cy, raw.cy);
    EXPECT_EQ(s.play, want.play);
    // Only this one player stores a background colour; every other player's is empty.
    const bool carp = want.screen == "Form2" && want.name == "ShockwaveFlash2";
    EXPECT_EQ(s.bgcolor, carp ? "000002" : "");
    // The settings every player shares.
    EXPECT_EQ(s.flash_vars, "");
    EXPECT_FALSE(s.movie_url.empty());
    EXPECT_EQ(s.src, s.movie_url);
    EXPECT_EQ(s.wmode, "Window");
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.quality, "High");
    EXPECT_EQ(s.salign, "");
    EXPECT_TRUE(s.menu);
    EXPECT_EQ(s.base, "");
    EXPECT_EQ(s.allow_script_access, "always");
    EXPECT_EQ(s.scale, "ShowAll");
    EXPECT_FALSE(s.device_font);
    EXPECT_TRUE(s.embed_movie);
    EXPECT_EQ(s.swremote, "");
  }
  // The table names every player record of the three layouts.
  int records = 0;
  for (const ExpectedScreen& screen : kScreens) {
    for (const ControlRecord& r : screen.layout->controls) records += r.kind == Kind::Player;
  }
  // Each table entry must find a player record. Equal counts then mean no player record of the
  // three layouts is left out of the table.
  EXPECT_EQ(players, records);
}

// For the 4215 by 1215 player: (4215·2540 + 720) / 1440 truncates to 7435, and (1215·2540 + 720) /
// 1440 to 2143. For the 495-wide one, (495·2540 + 720) / 1440 gives 873; the +720 rounds to the
// nearest whole number.
TEST(StoredState, TheExtentIsTheBoxInHimetric) {
  struct Case {
    std::string_view screen, name;
    std::int32_t cx, cy;
  };
  // A 4215 by 1215 player, a 975 square one, and one 495 wide.
  for (const Case& c : {Case{"Form2", "ShockwaveFlash2", 7435, 2143}, Case{"Form1", "ShockwaveFlash1", 1720, 1720},
                        Case{"Form1", "ShockwaveFlash5", 873, 1508}}) {
    SCOPED_TRACE(std::string(c.screen) + "." + std::string(c.name));
    const ControlRecord* r = find_record(c.screen, c.name);
    ASSERT_NE(r, nullptr);
    const formats::PlayerState s = formats::decode_player_state(screens::stored_state(*r));
    EXPECT_EQ(s.extent_cx, c.cx);
    EXPECT_EQ(s.extent_cy, c.cy);
  }
}

}  // namespace
}  // namespace pelkin::testing
