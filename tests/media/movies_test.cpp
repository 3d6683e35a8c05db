// Reads every generated movie back and checks what it must hold: stage, frame rate, frame count,
// which picture each frame shows at depth 1 and where its rectangle stands, the kind of colour
// table, the start button's records and sounds, the song's frame; and that the files come out the
// same at every run. The pictures are compared pixel by pixel with the drawings they come from.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "formats/mp3.h"
#include "formats/swf/read.h"
#include "media/make/drawings.h"
#include "media/make/writers.h"

namespace pelkin {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Every movie write_movies produces, each read back from "<name>.swf"; the fixture,
// StageRateAndFrames and SameBytesAtEveryRun all walk this same list, so a new movie must be added
// here to be read at all.
const char* const kNames[] = {"title_music", "start_button", "email_icon",         "tadpole_swim",
                              "tadpole_still", "frog_blink", "turtle_hide",        "fish_swim",
                              "question_mark_spin", "restart_arrow", "exit_door"};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector rather
// than an exception, so the failure shows up later when the bytes are parsed or compared.
Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The process id in the name keeps concurrent test runs apart, and the tag keeps the suite's write
// ("a") apart from the second write in SameBytesAtEveryRun ("b"); anything left under the same
// name is removed first so stale files are never read back.
fs::path fresh_dir(const std::string& tag) {
  const fs::path dir = fs::temp_directory_path() / ("pelkin_movies_" + tag + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Writes all movies once per suite and keeps both their bytes and their parsed form in static maps
// that every test reads; tests must not modify them, since later tests see the same objects.
class Movies : public testing::Test {
 protected:
  // Order matters: the movies are written first, then each file's bytes are stored, and the movie
  // is parsed from the stored copy, so the parsed movie and s_bytes always describe the same
  // bytes.
  static void SetUpTestSuite() {
    s_dir = fresh_dir("a");
    make::write_movies(s_dir);
    for (const char* name : kNames) {
      s_bytes[name] = read_file(s_dir / (std::string(name) + ".swf"));
      s_movies[name] = swf::read(s_bytes[name]);
    }
  }
  // Only the directory goes; the bytes and parsed movies stay in memory until the program ends.
  static void TearDownTestSuite() { fs::remove_all(s_dir); }

  // at() throws for a name the fixture did not read, instead of quietly inserting an empty movie
  // as operator[] would.
  static const swf::Movie& movie(const std::string& name) { return s_movies.at(name); }

  static inline fs::path s_dir;
  static inline std::map<std::string, Bytes> s_bytes;
  static inline std::map<std::string, swf::Movie> s_movies;
};

// ---- What a movie shows, frame by frame -----------------------------------------------------

template <class T>
std::map<std::uint16_t, T> defined(const swf::Movie& m) {
  // Keys each defining tag of type T by its id; if two tags share an id, the later one wins.
  std::map<std::uint16_t, T> out;
  for (const auto& tag : m.tags) {
    if (const auto* t = std::get_if<T>(&tag)) out[t->id] = *t;
  }
  return out;
}

template <class T>
std::vector<T> all_of(const swf::Movie& m) {
  // Collects every tag of type T in file order, so tests can index by position and count
  // occurrences.
  std::vector<T> out;
  for (const auto& tag : m.tags) {
    if (const auto* t = std::get_if<T>(&tag)) out.push_back(*t);
  }
  return out;
}

// The character at depth 1 in each frame; checks the placement rules on the way: depth 1 only,
// the first placement new with the identity matrix, every later one a replacement without matrix.
std::vector<std::uint16_t> depth_one_per_frame(const swf::Movie& m) {
  // Zero stands for nothing placed yet; the character is recorded at each ShowFrame, so a frame
  // with no new placement repeats the previous frame's character.
  std::vector<std::uint16_t> frames;
  std::uint16_t current = 0;
  for (const auto& tag : m.tags) {
    if (const auto* place = std::get_if<swf::PlaceObject2>(&tag)) {
      EXPECT_EQ(place->depth, 1);
      EXPECT_TRUE(place->character_id.has_value());
      EXPECT_FALSE(place->color_transform || place->ratio || place->name || place->clip_depth);
      // Only the first placement creates the object with a matrix; later ones replace the
      // character in place with no matrix, which keeps the first position for the rest of the
      // movie.
      if (current == 0) {
        EXPECT_FALSE(place->move);
        EXPECT_TRUE(place->matrix.has_value());
      } else {
        EXPECT_TRUE(place->move);
        EXPECT_FALSE(place->matrix.has_value());
      }
      // value_or(0) lets the walk continue after a placement without a character, which the
      // expectation above has already reported.
      current = place->character_id.value_or(0);
    }
    if (std::holds_alternative<swf::ShowFrame>(tag)) frames.push_back(current);
  }
  return frames;
}

// The corner points a shape's records visit, starting with its move.
std::vector<swf::Point> path_points(const swf::DefineShape& shape) {
  std::vector<swf::Point> points;
  swf::Point pen;
  for (const auto& r : shape.records) {
    if (const auto* c = std::get_if<swf::StyleChange>(&r)) {
      if (c->move_to) pen = *c->move_to;
    } else if (const auto* e = std::get_if<swf::StraightEdge>(&r)) {
      pen = {pen.x + e->dx, pen.y + e->dy};
    } else {
      const auto& q = std::get<swf::CurvedEdge>(r);
      // The anchor delta is measured from the control point, so the edge's end is the sum of both
      // deltas: control (10, 0) plus anchor (0, 10) ends 10 right and 10 down.
      pen = {pen.x + q.control_dx + q.anchor_dx, pen.y + q.control_dy + q.anchor_dy};
    }
    // Every edge adds its end point, but a style change adds one only when it moves the pen; a
    // rectangle drawn as a move and four edges therefore yields five points.
    if (!std::holds_alternative<swf::StyleChange>(r) || std::get<swf::StyleChange>(r).move_to)
      points.push_back(pen);
  }
  return points;
}

// Decodes a colour-mapped bitmap into straight RGBA pixels; checks the table's alpha on the way.
struct Decoded {
  std::vector<make::Rgba> pixels;
  int transparent_entries = 0;
};

Decoded decode(const swf::DefineBitsLossless& bits) {
  EXPECT_EQ(bits.format, 3);
  // Table entries are four bytes when the bitmap carries alpha and three otherwise; the pixel data
  // is one index byte per pixel.
  const std::size_t entry = bits.has_alpha ? 4 : 3;
  // Index rows are padded to a multiple of four bytes: a width of 89 gives rows of 92, a width of
  // 50 rows of 52.
  const std::size_t row = (bits.width + 3u) & ~3u;
  // The buffer is sized exactly for the table plus the padded rows; more data makes uncompress
  // fail, and less is caught by the size check after it.
  Bytes raw(bits.color_table_size * entry + row * bits.height);
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &size, bits.zlib_data.data(), bits.zlib_data.size()), Z_OK);
  EXPECT_EQ(size, raw.size());
  Decoded out;
  std::vector<make::Rgba> table;
  for (std::size_t i = 0; i < bits.color_table_size; ++i) {
    const std::uint8_t* e = raw.data() + i * entry;
    // Without alpha, every entry counts as fully opaque.
    make::Rgba c{e[0], e[1], e[2], bits.has_alpha ? e[3] : std::uint8_t{255}};
    EXPECT_TRUE(c.a == 0 || c.a == 255) << "entry " << i;
    if (c.a == 0) {
      // Transparent entries must be all zero, since the colours are stored premultiplied.
      EXPECT_EQ(c, (make::Rgba{0, 0, 0, 0})) << "a transparent entry is premultiplied to 0";
      ++out.transparent_entries;
    }
    table.push_back(c);
  }
  for (int y = 0; y < bits.height; ++y) {
    for (int x = 0; x < bits.width; ++x) {
      // Pixels are addressed through the padded row length, so padding bytes are never read as
      // pixels.
      const std::uint8_t index = raw[bits.color_table_size * entry + y * row + x];
      // An index outside the table decodes to {1, 2, 3, 4}, whose alpha is neither 0 nor 255, so
      // it cannot match any expected pixel and shows up as a wrong pixel instead of a read past
      // the table.
      out.pixels.push_back(index < table.size() ? table[index] : make::Rgba{1, 2, 3, 4});
    }
  }
  return out;
}

// One run of frames: `frames` frames showing picture `picture` (1-based) with its top-left
// corner at (x, y).
struct FrameRun {
  // x and y are in twips and default to the stage origin.
  int frames, picture, x = 0, y = 0;
};

// Stage size is in twips, picture size in pixels; the frames of all runs must add up to frames,
// which the test checks from both ends.
struct PictureMovie {
  const char* name;
  int width, height, frames;
  int picture_width, picture_height;
  bool opaque;
  std::vector<make::IndexedImage> (*draw)();
  std::vector<FrameRun> runs;
};

// threes({2, 3}) gives {3, 2, 0, 0} and {3, 3, 0, 0}: three frames of each picture at the origin.
std::vector<FrameRun> threes(std::initializer_list<int> pictures) {
  std::vector<FrameRun> runs;
  for (int p : pictures) runs.push_back({3, p});
  return runs;
}

// ones(2, 4) gives three one-frame runs showing pictures 2, 3 and 4 in turn.
std::vector<FrameRun> ones(int first, int last) {
  std::vector<FrameRun> runs;
  for (int p = first; p <= last; ++p) runs.push_back({1, p});
  return runs;
}

// Concatenation; a is taken by value, so neither operand is changed.
std::vector<FrameRun> operator+(std::vector<FrameRun> a, const std::vector<FrameRun>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each plan's runs sum to its frame count: email 1 + 11 × 3 = 34, fish 16 × 3 = 48, question mark
// 38 + 11 + 1 = 50, exit door 13 + 7 + 13 + 3 = 36. Only the email icon's and question mark's
// first runs sit off the origin.
std::vector<PictureMovie> picture_movies() {
  return {
      {"email_icon", 1000, 600, 34, 50, 50, false, make::draw_email_icon,
       std::vector<FrameRun>{{1, 1, -80, -460}} + threes({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
      {"frog_blink", 2000, 1400, 14, 89, 60, false, make::draw_frog_blink, {{7, 1}, {7, 2}}},
      {"turtle_hide", 2800, 2000, 6, 141, 118, false, make::draw_turtle_hide, ones(1, 5) + ones(1, 1)},
      {"fish_swim", 1400, 800, 48, 144, 52, false, make::draw_fish_swim,
       threes({1, 2, 3, 4, 5, 6, 7, 5, 7, 8, 9, 10, 11, 12, 13, 14})},
      {"question_mark_spin", 2000, 2000, 50, 96, 67, true, make::draw_question_mark_spin,
       std::vector<FrameRun>{{38, 1, 20, 380}} + ones(2, 12) + ones(1, 1)},
      {"restart_arrow", 1000, 1000, 38, 42, 34, false, make::draw_restart_arrow, ones(1, 38)},
      {"exit_door", 1000, 1000, 36, 40, 40, true, make::draw_exit_door,
       std::vector<FrameRun>{{13, 1}} + ones(2, 8) +
           std::vector<FrameRun>{{3, 9}, {2, 5}, {3, 9}, {2, 5}, {3, 9}} +
           std::vector<FrameRun>{{1, 4}, {1, 3}, {1, 2}}},
  };
}

TEST_F(Movies, StageRateAndFrames) {
  struct Facts {
    const char* name;
    int width, height, fps, frames;
  } const table[] = {
      {"title_music", 1000, 1000, 12, 1},  {"start_button", 4000, 3000, 12, 1},
      {"email_icon", 1000, 600, 12, 34},   {"tadpole_swim", 12000, 11000, 5, 16},
      {"tadpole_still", 4000, 3000, 12, 1}, {"frog_blink", 2000, 1400, 12, 14},
      {"turtle_hide", 2800, 2000, 12, 6},  {"fish_swim", 1400, 800, 12, 48},
      {"question_mark_spin", 2000, 2000, 12, 50}, {"restart_arrow", 1000, 1000, 12, 38},
      {"exit_door", 1000, 1000, 12, 36},
  };
  for (const auto& f : table) {
    SCOPED_TRACE(f.name);
    const swf::Movie& m = movie(f.name);
    // The signature is checked on the raw bytes; "FWS" marks an uncompressed file.
    EXPECT_EQ(std::string(s_bytes[f.name].begin(), s_bytes[f.name].begin() + 3), "FWS");
    EXPECT_EQ(m.header.version, 5);
    EXPECT_EQ(m.header.frame_size, (swf::Rect{0, f.width, 0, f.height}));
    // The frame rate is 8.8 fixed point, so 12 frames a second is stored as 12 << 8 = 3072.
    EXPECT_EQ(m.header.frame_rate, f.fps << 8);
    EXPECT_EQ(m.header.frame_count, f.frames);
    ASSERT_FALSE(m.tags.empty());
    EXPECT_EQ(m.tags.front(), swf::Tag(swf::SetBackgroundColor{{0, 0, 0}}));
    EXPECT_TRUE(all_of<swf::UnknownTag>(m).empty()) << "only the tags the movies are made of";
  }
}

TEST_F(Movies, PictureMoviesShowTheirPicturesWhereTheyStand) {
  for (const PictureMovie& plan : picture_movies()) {
    SCOPED_TRACE(plan.name);
    const swf::Movie& m = movie(plan.name);
    const auto pictures = plan.draw();
    const auto shapes = defined<swf::DefineShape>(m);
    const auto bitmaps = defined<swf::DefineBitsLossless>(m);
    const std::vector<std::uint16_t> shown = depth_one_per_frame(m);
    // The ShowFrame count must equal the plan's frame count before runs are matched to frames.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(plan.frames));
    std::size_t frame = 0;
    for (const FrameRun& run : plan.runs) {
      for (int i = 0; i < run.frames; ++i, ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        ASSERT_LT(frame, shown.size());
        ASSERT_TRUE(shapes.count(shown[frame]));
        const swf::DefineShape& shape = shapes.at(shown[frame]);
        // Twenty twips to a pixel: the frog's 89 × 60 picture covers 1780 × 1200 twips.
        const int w = plan.picture_width * 20, h = plan.picture_height * 20;
        EXPECT_EQ(shape.bounds, (swf::Rect{run.x, run.x + w, run.y, run.y + h}));
        EXPECT_TRUE(shape.line_styles.empty());
        ASSERT_EQ(shape.fill_styles.size(), 1u);
        const auto* fill = std::get_if<swf::BitmapFill>(&shape.fill_styles[0]);
        ASSERT_NE(fill, nullptr);
        EXPECT_FALSE(fill->repeating) << "clipped fill, 0x41";
        EXPECT_TRUE(fill->smoothed);
        // The fill scales each bitmap pixel to 20 twips and moves it to the run's corner, so the
        // bitmap lines up exactly with the rectangle's bounds.
        EXPECT_EQ(fill->matrix, (swf::Matrix{20, 0, 0, 20, run.x, run.y}));
        // The outline starts at the top-left corner, runs down, right and up, then back to its
        // start.
        const std::vector<swf::Point> corners = {
            {run.x, run.y}, {run.x, run.y + h}, {run.x + w, run.y + h}, {run.x + w, run.y}, {run.x, run.y}};
        EXPECT_EQ(path_points(shape), corners);
        ASSERT_TRUE(bitmaps.count(fill->bitmap_id));
        const swf::DefineBitsLossless& bits = bitmaps.at(fill->bitmap_id);
        EXPECT_EQ(bits.has_alpha, !plan.opaque);
        EXPECT_EQ(bits.width, plan.picture_width);
        EXPECT_EQ(bits.height, plan.picture_height);
        // run.picture is 1-based; at() throws if a run names a picture the drawing does not have.
        const make::IndexedImage& want = pictures.at(static_cast<std::size_t>(run.picture - 1));
        EXPECT_EQ(bits.color_table_size, want.palette.size());
        const Decoded got = decode(bits);
        EXPECT_EQ(got.transparent_entries, plan.opaque ? 0 : 1);
        int wrong = 0;
        for (int y = 0; y < want.height; ++y) {
          for (int x = 0; x < want.width; ++x) {
            make::Rgba a = got.pixels[static_cast<std::size_t>(y) * want.width + x], b = want.at(x, y);
            // An opaque movie's bitmap has no alpha, so the drawing's alpha is ignored; any
            // transparent pixel is compared as all zero, matching what decode requires of
            // transparent entries.
            if (plan.opaque) b.a = 255;
            if (b.a == 0) b = {0, 0, 0, 0};
            wrong += a == b ? 0 : 1;
          }
        }
        EXPECT_EQ(wrong, 0) << "pixels that differ from picture " << run.picture;
      }
    }
    // The runs must cover every frame, leaving none unchecked.
    EXPECT_EQ(frame, shown.size());
  }
}

TEST_F(Movies, TitleMusicStartsTheSongInItsOnlyFrame) {
  const swf::Movie& m = movie("title_music");
  // Exactly six tags, checked in order, so anything extra or reordered fails.
  ASSERT_EQ(m.tags.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<swf::SetBackgroundColor>(m.tags[0]));
  ASSERT_TRUE(std::holds_alternative<swf::SoundStreamHead2>(m.tags[1]));
  // The stream head declares no stream samples.
  EXPECT_EQ(std::get<swf::SoundStreamHead2>(m.tags[1]).sample_count, 0);
  ASSERT_TRUE(std::holds_alternative<swf::DefineSound>(m.tags[2]));
  ASSERT_TRUE(std::holds_alternative<swf::StartSound>(m.tags[3]));
  EXPECT_TRUE(std::holds_alternative<swf::ShowFrame>(m.tags[4]));
  EXPECT_TRUE(std::holds_alternative<swf::End>(m.tags[5]));
  const auto& song = std::get<swf::DefineSound>(m.tags[2]);
  const auto& start = std::get<swf::StartSound>(m.tags[3]);
  EXPECT_EQ(start.sound_id, song.id);
  // An empty sound info sets no flags, so the song plays once.
  EXPECT_EQ(start.info, swf::SoundInfo{}) << "no flags: plays once";
}

TEST_F(Movies, SoundsAreMp3OfTheStatedFormatAndLength) {
  struct Sound {
    const char* movie;
    // rate_code follows the SWF sound rate codes: 3 is 44.1 kHz and 1 is 11.025 kHz, matching the
    // decoded rates in the same rows.
    std::uint8_t rate_code;
    bool stereo;
    std::uint32_t samples;
    int rate, channels, mpeg_frames;
  } const table[] = {
      {"title_music", 3, true, 4093056, 44100, 2, 3553},
      {"start_button", 1, false, 574, 11025, 1, 4},
  };
  for (const auto& s : table) {
    SCOPED_TRACE(s.movie);
    const auto sounds = all_of<swf::DefineSound>(movie(s.movie));
    ASSERT_EQ(sounds.size(), 1u);
    const swf::DefineSound& sound = sounds[0];
    EXPECT_EQ(sound.format, swf::SoundFormat::Mp3);
    EXPECT_EQ(sound.rate_code, s.rate_code);
    EXPECT_TRUE(sound.is_16_bit);
    EXPECT_EQ(sound.is_stereo, s.stereo);
    EXPECT_EQ(sound.sample_count, s.samples);
    ASSERT_GE(sound.data.size(), 2u);
    // MP3 sound data starts with a little-endian 16-bit seek count that must be zero; the MP3
    // frames follow it, hence the subspan from 2.
    EXPECT_EQ(sound.data[0] | sound.data[1] << 8, 0) << "SeekSamples";
    const auto decoded = formats::decode_mp3(std::span(sound.data).subspan(2));
    EXPECT_EQ(decoded.rate, s.rate);
    EXPECT_EQ(decoded.channels, s.channels);
    EXPECT_EQ(decoded.mpeg_frames, s.mpeg_frames);
  }
}

TEST_F(Movies, StartButtonRecordsAndSounds) {
  const swf::Movie& m = movie("start_button");
  const auto buttons = all_of<swf::DefineButton2>(m);
  ASSERT_EQ(buttons.size(), 1u);
  const swf::DefineButton2& button = buttons[0];
  EXPECT_FALSE(button.track_as_menu);
  EXPECT_TRUE(button.actions.empty());

  // Multiplies red, green and blue by mult/256 and adds add, with alpha kept at 256 (1.0) and
  // nothing added; for example, 100 under lighten(179, 77) becomes about 146.
  auto lighten = [](std::int16_t mult, std::int16_t add) {
    return swf::ColorTransform{true, true, mult, mult, mult, 256, add, add, add, 0};
  };
  struct Want {
    swf::ButtonStates states;
    int x, y;
    swf::ColorTransform cx;
  } const want[] = {
      {{.up = true}, 630, 269, {}},
      {{.over = true}, 630, 269, lighten(179, 77)},
      {{.down = true}, 614, 271, lighten(218, 39)},
      {{.hit_test = true}, 597, 272, {}},
  };
  // One record per button state, in the order of want.
  ASSERT_EQ(button.records.size(), std::size(want));
  const auto shapes = defined<swf::DefineShape>(m);
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    const swf::ButtonRecord& r = button.records[i];
    EXPECT_EQ(r.states, want[i].states);
    EXPECT_EQ(r.depth, 1);
    // Each state has its own offset; the pressed and hit-test states are shifted left and down
    // from the up and over states.
    EXPECT_EQ(r.matrix, swf::Matrix::translate(want[i].x, want[i].y));
    EXPECT_EQ(r.color_transform, want[i].cx);
    // All states share one shape and differ only by offset and colour transform.
    EXPECT_EQ(r.character_id, button.records[0].character_id) << "one shape for every state";
  }

  // The square: 2539 twips from -1269 to 1270, the 30 x 30 picture at 84.633 twips a pixel.
  ASSERT_TRUE(shapes.count(button.records[0].character_id));
  const swf::DefineShape& square = shapes.at(button.records[0].character_id);
  // A square centred on the origin: 1269 + 1270 = 2539 twips across, and 2539 / 30 ≈ 84.633 twips
  // a bitmap pixel.
  EXPECT_EQ(square.bounds, (swf::Rect{-1269, 1270, -1269, 1270}));
  EXPECT_TRUE(square.line_styles.empty());
  ASSERT_EQ(square.fill_styles.size(), 1u);
  const auto& fill = std::get<swf::BitmapFill>(square.fill_styles[0]);
  EXPECT_FALSE(fill.repeating);
  EXPECT_NEAR(fill.matrix.a, 84.633, 1e-4);
  EXPECT_NEAR(fill.matrix.d, 84.633, 1e-4);
  EXPECT_EQ(fill.matrix.b, 0);
  EXPECT_EQ(fill.matrix.c, 0);
  // The fill's origin is the square's top-left corner.
  EXPECT_EQ(fill.matrix.tx, -1269);
  EXPECT_EQ(fill.matrix.ty, -1269);
  const auto bitmaps = defined<swf::DefineBitsLossless>(m);
  ASSERT_TRUE(bitmaps.count(fill.bitmap_id));
  const auto& bits = bitmaps.at(fill.bitmap_id);
  EXPECT_TRUE(bits.has_alpha);
  EXPECT_EQ(bits.width, 30);
  EXPECT_EQ(bits.height, 30);
  // The button bitmap has exactly one transparent entry.
  EXPECT_EQ(decode(bits).transparent_entries, 1);

  // Placed once, at (1407, 1268).
  const auto places = all_of<swf::PlaceObject2>(m);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].depth, 1);
  EXPECT_EQ(places[0].character_id, button.id);
  // The button itself is placed once, and every state inherits this offset.
  EXPECT_EQ(places[0].matrix, swf::Matrix::translate(1407, 1268));

  // Click on roll-out, roll-over and release, not on press; no flags.
  const auto sound_tags = all_of<swf::DefineButtonSound>(m);
  ASSERT_EQ(sound_tags.size(), 1u);
  const auto click = all_of<swf::DefineSound>(m).at(0).id;
  const swf::DefineButtonSound& sounds = sound_tags[0];
  EXPECT_EQ(sounds.button_id, button.id);
  // A click with empty sound info, the same for each slot that plays.
  const std::optional<swf::ButtonSound> plays_click = swf::ButtonSound{click, {}};
  EXPECT_EQ(sounds.slot(swf::ButtonSoundSlot::RollOut), plays_click);
  EXPECT_EQ(sounds.slot(swf::ButtonSoundSlot::RollOver), plays_click);
  // Press is the only slot left empty.
  EXPECT_EQ(sounds.slot(swf::ButtonSoundSlot::Press), std::nullopt);
  EXPECT_EQ(sounds.slot(swf::ButtonSoundSlot::Release), plays_click);

  const auto heads = all_of<swf::SoundStreamHead2>(m);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].sample_count, 0);
}

TEST_F(Movies, TadpolesAreCutOutsOfThePhotograph) {
  // The photograph and cut-outs come from make::, so the expected data is computed at test time,
  // not stored.
  const make::Photograph photo = make::make_photograph();
  const std::vector<make::CutOut> swim = make::tadpole_swim_cutouts();
  struct Pose {
    int frames;
    make::CutOut cutout;
    swf::Rect bounds;  // on the stage: the outline with its control points
  };
  struct Plan {
    const char* name;
    std::vector<Pose> runs;
  } const plans[] = {
      {"tadpole_swim",
       {{4, swim.at(0), {15, 6575, 2181, 7097}},
        {5, swim.at(1), {1845, 11700, 2743, 5441}},
        {7, swim.at(2), {6508, 13848, 1657, 6502}}}},
      {"tadpole_still", {{1, make::tadpole_still_cutout(), {53, 3831, 263, 2376}}}},
  };
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.name);
    const swf::Movie& m = movie(plan.name);
    const auto tables = all_of<swf::JpegTables>(m);
    const auto images = all_of<swf::DefineBits>(m);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(images.size(), 1u);
    // The JPEG tables and image must match the photograph byte for byte.
    EXPECT_EQ(tables[0].data, photo.tables);
    EXPECT_EQ(images[0].jpeg_data, photo.image);
    EXPECT_TRUE(all_of<swf::DefineBitsLossless>(m).empty());

    const auto shapes = defined<swf::DefineShape>(m);
    const std::vector<std::uint16_t> shown = depth_one_per_frame(m);
    std::size_t frame = 0;
    std::set<std::uint16_t> poses;
    // tadpole_swim's three poses last 4 + 5 + 7 = 16 frames, the count StageRateAndFrames expects.
    for (const auto& [frames, cutout, bounds] : plan.runs) {
      for (int i = 0; i < frames; ++i, ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        ASSERT_LT(frame, shown.size());
        poses.insert(shown[frame]);
        ASSERT_TRUE(shapes.count(shown[frame]));
        const swf::DefineShape& shape = shapes.at(shown[frame]);
        EXPECT_EQ(shape.bounds, bounds);
        EXPECT_TRUE(shape.line_styles.empty());
        ASSERT_EQ(shape.fill_styles.size(), 1u);
        const auto& fill = std::get<swf::BitmapFill>(shape.fill_styles[0]);
        EXPECT_EQ(fill.bitmap_id, images[0].id);
        // Unlike the picture movies, the photograph fill is the repeating kind.
        EXPECT_TRUE(fill.repeating) << "repeating fill, 0x40";
        EXPECT_NEAR(fill.matrix.a, cutout.fill.a, 1e-4);
        EXPECT_NEAR(fill.matrix.b, cutout.fill.b, 1e-4);
        EXPECT_NEAR(fill.matrix.c, cutout.fill.c, 1e-4);
        EXPECT_NEAR(fill.matrix.d, cutout.fill.d, 1e-4);
        EXPECT_EQ(fill.matrix.tx, cutout.fill.tx);
        EXPECT_EQ(fill.matrix.ty, cutout.fill.ty);
        // The outline's points, in order (zero-length lines dropped).
        std::vector<swf::Point> points;
        for (const make::PathOp& op : cutout.outline) {
          const swf::Point p{op.x, op.y};
          // A line to the point already reached adds no edge in the written shape, so it is
          // skipped here too; curves and the first point are always kept.
          if (op.kind == make::PathOp::Line && !points.empty() && points.back() == p) continue;
          points.push_back(p);
        }
        EXPECT_EQ(path_points(shape), points);
      }
    }
    EXPECT_EQ(frame, shown.size());
    // There must be as many distinct shapes as poses.
    EXPECT_EQ(poses.size(), plan.runs.size()) << "one shape per pose";
  }
}

TEST_F(Movies, SameBytesAtEveryRun) {
  // A second write into its own directory must reproduce every file byte for byte, so any
  // difference between two writes in one process fails.
  const fs::path again = fresh_dir("b");
  make::write_movies(again);
  for (const char* name : kNames) {
    EXPECT_EQ(read_file(again / (std::string(name) + ".swf")), s_bytes[name]) << name;
  }
  fs::remove_all(again);
}

}  // namespace
}  // namespace pelkin
