// One table of named cases {name, value, bytes} drives both the reader and the writer: records
// (RECT, MATRIX, CXFORMWITHALPHA) are read and written on their own, tags inside a small movie.

#include <gtest/gtest.h>

#include <variant>

#include "formats/swf/read.h"
#include "formats/swf/records.h"
#include "formats/swf/write.h"
#include "tests/formats/swf_test_util.h"

namespace pelkin::swf {
namespace {

using test::Bytes;
using test::hex_bytes;
using test::operator+;

using Value = std::variant<Rect, Matrix, ColorTransform, std::vector<Tag>>;

// One row of the table. The alternative that value holds picks the writer and reader used, and
// bytes is the exact encoding expected in both directions.
struct Case {
  const char* name;
  Value value;
  Bytes bytes;
};

// Both multiply and add terms are present, with the same 179 and 77 for red, green and blue. The
// transform is used alone as CxformMultAndAdd and inside the button's hit record, so the same 11
// bytes appear in both expected encodings.
ColorTransform over_transform() {
  ColorTransform cx;
  cx.has_mult = cx.has_add = true;
  cx.r_mult = cx.g_mult = cx.b_mult = 179;
  cx.r_add = cx.g_add = cx.b_add = 77;
  return cx;
}

// Shape 1: a solid red fill and a 1-pixel blue line; edges of every kind (horizontal, vertical,
// curved, general) and style changes with and without a move.
DefineShape edge_shape() {
  DefineShape s;
  s.id = 1;
  s.bounds = {0, 200, 0, 100};
  s.fill_styles = {SolidFill{{255, 0, 0}}};
  s.line_styles = {LineStyle{20, {0, 0, 255}}};
  // The edges form a closed path. x moves by 200, 0, −100 − 100 and 0, and y by 0, 100, 50 − 50
  // and −100, so each sums to 0. The second StyleChange then moves to (10, 10) and sets its first
  // style field to 0 before one more edge.
  s.records = {
      StyleChange{Point{0, 0}, 1u, std::nullopt, 1u},
      StraightEdge{200, 0},
      StraightEdge{0, 100},
      CurvedEdge{-100, 50, -100, -50},
      StraightEdge{0, -100},
      StyleChange{Point{10, 10}, 0u, std::nullopt, std::nullopt},
      StraightEdge{5, -3},
  };
  return s;
}

// The encoded edge_shape. Placement and button cases put it first so that character 1 is defined
// before anything refers to it, which the reader demands.
const Bytes kEdgeShape = hex_bytes(
    "A6 00 01 00 48 01 90 00 32 00 01 00 FF 00 00 01 14 00 00 00 FF 11 2C 1E E3 23 65 92 69 C3 29 CC "
    "ED 99 C0 CA A5 32 AE 80");

// Shows character 1 in the up and over states, moved by (630, 269). Both button cases share it.
ButtonRecord up_over_record() {
  ButtonRecord r;
  r.states.up = r.states.over = true;
  r.character_id = 1;
  r.matrix = Matrix::translate(630, 269);
  return r;
}

// Its expected encoding is the same 13 bytes as kSound in swf_cases.h. It provides sound 2, which
// the start and button-sound cases refer to.
DefineSound click_sound() {
  DefineSound s;
  s.id = 2;
  s.format = SoundFormat::Mp3;
  s.rate_code = 1;
  s.is_16_bit = true;
  s.sample_count = 574;
  s.data = {0x00, 0x00, 0xff, 0xe3};
  return s;
}

// Bodies for unknown tags. 62 and 63 bytes sit on either side of the switch from short to long tag
// headers.
Bytes zeros(std::size_t n) { return Bytes(n, 0); }

std::vector<Case> cases() {
  // The quotient is exact in 16.16, so reading the matrix back yields the same double and the ==
  // comparison in ReadsTheValue holds.
  const double button_scale = 5546508 / 65536.0;  // 84.633 twips a pixel, as 16.16
  PlaceObject2 place_all;
  place_all.move = true;
  place_all.character_id = 1;
  place_all.matrix = Matrix::translate(1407, 1268);
  // The same value as the CxformNegativeAdd case, and the translate equals MatrixTranslate, so
  // both of their byte runs reappear inside PlaceWithEveryField.
  place_all.color_transform = ColorTransform{false, true, 256, 256, 256, 256, -255, 0, 0, 0};
  place_all.ratio = 5;
  place_all.name = "ab";
  place_all.clip_depth = 2;

  // Button 3 starts with the up/over record and no actions. The hit-test record added below
  // carries a colour transform.
  DefineButton2 button{3, false, {up_over_record()}, {}};
  ButtonRecord hit;
  hit.states.hit_test = true;
  hit.character_id = 1;
  hit.color_transform = over_transform();
  button.records.push_back(hit);

  DefineButtonSound sounds;
  sounds.button_id = 3;
  // Slot 2 stays empty. Every filled slot refers to sound 2, which ButtonWithSounds defines before
  // the button.
  sounds.slots[0] = ButtonSound{2, {}};
  sounds.slots[1] = ButtonSound{2, SoundInfo{false, false, std::nullopt, std::nullopt, 2, std::nullopt}};
  sounds.slots[3] =
      ButtonSound{2, SoundInfo{false, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};

  // A SoundInfo with both numeric options set (1 and 2) and one envelope point, so all of them are
  // encoded.
  StartSound start{
      2, SoundInfo{false, false, 1u, 2u, std::nullopt, std::vector<EnvelopePoint>{{0, 32768, 32768}}}};

  SoundStreamHead2 head{3, true, true, SoundFormat::Mp3, 3, true, true, 0, std::int16_t{0}};
  SoundStreamHead2 head_no_latency = head;
  // Without latency_seek the tag is two bytes shorter: StreamHeadWithoutLatency expects 6 bytes
  // against StreamHead's 8.
  head_no_latency.latency_seek.reset();

  // Case names become test names, so each must be unique.
  return {
      // RECT: the size field is the largest signed size of the four.
      {"RectStage640x480", Rect{0, 12800, 0, 9600}, hex_bytes("78 00 06 40 00 00 12 C0 00")},
      {"RectEmpty", Rect{}, hex_bytes("00")},
      {"RectNegative", Rect{-1269, 1270, -1269, 1270}, hex_bytes("65 85 A7 B5 85 A7 B0")},
      // MATRIX: scale and rotate only when they differ from the identity; 0 translate bits.
      {"MatrixIdentity", Matrix{}, hex_bytes("00")},
      {"MatrixScale20", Matrix::scale(20, 20), hex_bytes("D9 40 00 05 00 00 00")},
      {"MatrixScale20Translate", Matrix{20, 0, 0, 20, -6400, -4800},
       hex_bytes("D9 40 00 05 00 00 0E 9C 02 D4 00")},
      {"MatrixTranslate", Matrix::translate(1407, 1268), hex_bytes("18 AF E9 E8")},
      {"MatrixTranslateMinusOne", Matrix::translate(-1, 0), hex_bytes("03 00")},
      {"MatrixRotate", Matrix{1, 0.5, -0.5, 1, 0, 0}, hex_bytes("62 80 00 C0 00 00")},
      {"MatrixFractionalScale", Matrix{button_scale, 0, 0, button_scale, -1269, -1269},
       hex_bytes("E1 52 88 31 52 88 30 CB 0B B0 B0")},
      // CXFORMWITHALPHA
      {"CxformIdentity", ColorTransform{}, hex_bytes("00")},
      {"CxformHalfAlpha", ColorTransform{true, false, 256, 256, 256, 128, 0, 0, 0, 0},
       hex_bytes("69 00 40 10 02 00")},
      {"CxformMultAndAdd", over_transform(), hex_bytes("E8 B3 2C CB 34 00 4D 13 44 D0 00")},
      {"CxformNegativeAdd", ColorTransform{false, true, 256, 256, 256, 256, -255, 0, 0, 0},
       hex_bytes("A6 02 00 00 00 00")},
      // Tag headers: short below 63 bytes, long from 63 bytes and always for bitmaps.
      {"ShowFrame", std::vector<Tag>{ShowFrame{}}, hex_bytes("40 00")},
      {"End", std::vector<Tag>{End{}}, hex_bytes("00 00")},
      {"SetBackgroundColor", std::vector<Tag>{SetBackgroundColor{{0x12, 0x34, 0x56}}},
       hex_bytes("43 02 12 34 56")},
      {"UnknownShort62", std::vector<Tag>{UnknownTag{12, zeros(62)}}, hex_bytes("3E 03") + zeros(62)},
      {"UnknownLong63", std::vector<Tag>{UnknownTag{12, zeros(63)}},
       hex_bytes("3F 03 3F 00 00 00") + zeros(63)},
      {"UnknownEmpty", std::vector<Tag>{UnknownTag{43, {}}}, hex_bytes("C0 0A")},
      {"LosslessAlwaysLong",
       std::vector<Tag>{DefineBitsLossless{1, true, 3, 1, 1, 1, hex_bytes("78 9C 03 00 00 00 00 01")}},
       hex_bytes("3F 09 10 00 00 00 01 00 03 01 00 01 00 00 78 9C 03 00 00 00 00 01")},
      {"LosslessRgbFormat5", std::vector<Tag>{DefineBitsLossless{7, false, 5, 2, 3, 0, hex_bytes("78 9C")}},
       hex_bytes("3F 05 09 00 00 00 07 00 05 02 00 03 00 78 9C")},
      {"JpegTablesAndDefineBits",
       std::vector<Tag>{JpegTables{hex_bytes("FF D8 FF D9")}, DefineBits{5, hex_bytes("FF D8 FF D9")}},
       hex_bytes("04 02 FF D8 FF D9 BF 01 06 00 00 00 05 00 FF D8 FF D9")},
      // Shapes
      {"ShapeWithAllEdgeKinds", std::vector<Tag>{edge_shape()}, kEdgeShape},
      // Placements
      {"PlaceWithIdentity",
       std::vector<Tag>{edge_shape(), PlaceObject2{1, false, 1, Matrix{}, {}, {}, {}, {}}},
       kEdgeShape + hex_bytes("86 06 06 01 00 01 00 00")},
      {"ReplaceKeepingMatrix", std::vector<Tag>{edge_shape(), PlaceObject2{1, true, 1, {}, {}, {}, {}, {}}},
       kEdgeShape + hex_bytes("85 06 03 01 00 01 00")},
      {"PlaceWithEveryField", std::vector<Tag>{edge_shape(), place_all},
       kEdgeShape + hex_bytes("96 06 7F 01 00 01 00 18 AF E9 E8 A6 02 00 00 00 00 05 00 61 62 00 02 00")},
      // Sounds and buttons
      {"SoundAndStart", std::vector<Tag>{click_sound(), start},
       hex_bytes("8B 03 02 00 26 3E 02 00 00 00 00 FF E3 "
                 "D4 03 02 00 0B 01 00 00 00 02 00 00 00 01 00 00 00 00 00 80 00 80")},
      {"ButtonWithSounds", std::vector<Tag>{edge_shape(), click_sound(), button, sounds},
       kEdgeShape + hex_bytes("8B 03 02 00 26 3E 02 00 00 00 00 FF E3 "
                              "A1 08 03 00 00 00 00 03 01 00 01 00 16 9D 88 68 00 08 01 00 01 00 00 "
                              "E8 B3 2C CB 34 00 4D 13 44 D0 00 00 "
                              "4F 04 03 00 02 00 00 02 00 04 02 00 00 00 02 00 10")},
      {"ButtonActionsKeptRaw",
       std::vector<Tag>{edge_shape(),
                        DefineButton2{4, false, {up_over_record()}, hex_bytes("00 00 08 00 07 00")}},
       kEdgeShape + hex_bytes("96 08 04 00 00 0D 00 03 01 00 01 00 16 9D 88 68 00 00 00 00 08 00 07 00")},
      {"StreamHead", std::vector<Tag>{head}, hex_bytes("46 0B 0F 2F 00 00 00 00")},
      {"StreamHeadWithoutLatency", std::vector<Tag>{head_no_latency}, hex_bytes("44 0B 0F 2F 00 00")},
  };
}

// At most one get_if matches. Records share one BitWriter, whose bytes take() returns. Tags are
// written one by one with write_tag and concatenated without a file header, and that branch
// returns before out is used.
Bytes write_value(const Value& value) {
  BitWriter out;
  if (const auto* r = std::get_if<Rect>(&value)) write_rect(out, *r);
  if (const auto* m = std::get_if<Matrix>(&value)) write_matrix(out, *m);
  if (const auto* c = std::get_if<ColorTransform>(&value)) write_color_transform(out, *c);
  if (const auto* tags = std::get_if<std::vector<Tag>>(&value)) {
    Bytes all;
    for (const auto& tag : *tags) all = all + write_tag(tag);
    return all;
  }
  return out.take();
}

// Reads `bytes` back as the kind of value the case holds; a record must use up every byte.
Value read_value(const Value& kind, const Bytes& bytes) {
  // Tags are read through read, which takes a whole movie. The bytes are wrapped with a header
  // whose frame count equals the number of ShowFrame tags. A case without End gets "00 00"
  // appended, and the End read back is popped. For "ShowFrame", ends is false and frames is 1, so
  // the movie holds ShowFrame and End, and popping leaves {ShowFrame}.
  if (const auto* tags = std::get_if<std::vector<Tag>>(&kind)) {
    const bool ends = !tags->empty() && std::holds_alternative<End>(tags->back());
    std::uint16_t frames = 0;
    for (const auto& t : *tags) frames += std::holds_alternative<ShowFrame>(t) ? 1 : 0;
    Movie movie = read(test::movie_bytes(ends ? bytes : bytes + hex_bytes("00 00"), frames));
    if (!ends) movie.tags.pop_back();
    return movie.tags;
  }
  BitReader in(bytes);
  Value out;
  if (std::holds_alternative<Rect>(kind)) out = read_rect(in);
  if (std::holds_alternative<Matrix>(kind)) out = read_matrix(in);
  if (std::holds_alternative<ColorTransform>(kind)) out = read_color_transform(in);
  // A record reader that stops short, or case bytes with extra trailing bytes, show up here as
  // bytes left over.
  EXPECT_EQ(in.remaining(), 0u) << "bytes left after the record";
  return out;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SwfCodec : public testing::TestWithParam<Case> {};

TEST_P(SwfCodec, WritesTheBytes) {
  // The writer's output must match the table byte for byte.
  EXPECT_EQ(write_value(GetParam().value), GetParam().bytes);
}

TEST_P(SwfCodec, ReadsTheValue) {
  // == on the variant also fails if the reader returned a different alternative.
  EXPECT_TRUE(read_value(GetParam().value, GetParam().bytes) == GetParam().value);
}

// The name generator returns each case's name. gtest requires these names to be unique and to
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SwfCodec, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pelkin::swf
