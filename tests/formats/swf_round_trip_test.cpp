// A small whole movie with every tag kind: written and read back it is the same movie, and read
// and written again it is the same bytes. Cut short or with any byte changed, the reader either
// reads it or throws swf::Error; it never reads outside the file (checked by the sanitizers).

#include <gtest/gtest.h>

#include "formats/swf/read.h"
#include "formats/swf/write.h"
#include "tests/formats/swf_test_util.h"

namespace pelkin::swf {
namespace {

using test::Bytes;
using test::hex_bytes;

// Builds a two-frame movie in definition order. Bitmap 1 comes before shapes 2 and 3, which fill
// with it. Shape 2 and sound 4 come before button 5 and its sounds. Each character comes before
// the placements and StartSound that use it. frame_count 2 matches the two ShowFrame tags.
Movie sample_movie() {
  Movie m;
  m.header.version = 5;
  m.header.frame_size = {0, 4000, 0, 3000};
  m.header.frame_rate = 0x0C00;
  m.header.frame_count = 2;

  DefineBitsLossless bitmap{1, true, 3, 2, 2, 2, hex_bytes("78 9C 63 60 60 60 00 00 00 04 00 01")};
  DefineShape picture;
  picture.id = 2;
  picture.bounds = {100, 140, 200, 240};
  picture.fill_styles = {BitmapFill{1, Matrix{20, 0, 0, 20, 100, 200}, false, true}};
  picture.records = {StyleChange{Point{100, 200}, std::nullopt, 1u, std::nullopt},
                     StraightEdge{40, 0}, StraightEdge{0, 40}, StraightEdge{-40, 0}, StraightEdge{0, -40}};
  DefineShape cutout;
  cutout.id = 3;
  cutout.bounds = {-10, 300, -20, 400};
  cutout.fill_styles = {BitmapFill{1, Matrix{18.5, 3.25, -3.25, 18.5, -30, 7}, true, true}};
  // The cutout outline closes: x goes −10 + 100 + 210 + 0 − 150 − 160 = −10, and y goes 0 − 20 +
  // 20 + 400 + 0 − 400 = 0.
  cutout.records = {StyleChange{Point{-10, 0}, 1u, std::nullopt, std::nullopt}, CurvedEdge{100, -20, 210, 20},
                    StraightEdge{0, 400}, CurvedEdge{-150, 0, -160, -400}};

  DefineButton2 button;
  button.id = 5;
  ButtonRecord up;
  up.states = {true, true, false, false};
  up.character_id = 2;
  up.matrix = Matrix::translate(630, 269);
  // down and hit start as copies of up, so hit keeps up's character and matrix and only the states
  // differ.
  ButtonRecord down = up;
  down.states = {false, false, true, false};
  down.matrix = Matrix::translate(614, 271);
  down.color_transform = ColorTransform{true, true, 218, 218, 218, 256, 39, 39, 39, 0};
  ButtonRecord hit = up;
  hit.states = {false, false, false, true};
  button.records = {up, down, hit};
  DefineButtonSound sounds;
  sounds.button_id = 5;
  sounds.slots = {ButtonSound{4, {}}, ButtonSound{4, {}}, std::nullopt, ButtonSound{4, {}}};

  m.tags = {
      SetBackgroundColor{{0, 0, 0}},
      SoundStreamHead2{0, false, false, SoundFormat::Mp3, 3, true, true, 0, std::int16_t{0}},
      bitmap,
      picture,
      cutout,
      DefineSound{4, SoundFormat::Mp3, 3, true, true, 1152, hex_bytes("00 00 FF FB 90 64")},
      button,
      sounds,
      PlaceObject2{1, false, 5, Matrix::translate(1407, 1268), {}, {}, {}, {}},
      StartSound{4, {}},
      UnknownTag{43, hex_bytes("66 31 00")},
      ShowFrame{},
      PlaceObject2{1, true, 3, {}, {}, {}, {}, {}},
      ShowFrame{},
      End{},
  };
  return m;
}

TEST(SwfRoundTrip, WriteThenReadGivesTheSameMovie) {
  const Movie movie = sample_movie();
  const Bytes bytes = write(movie);
  Movie expected = movie;
  // The writer computes the file length and read reports it, so the expected movie takes it from
  // the written bytes.
  expected.header.file_length = static_cast<std::uint32_t>(bytes.size());
  EXPECT_TRUE(read(bytes) == expected);
}

TEST(SwfRoundTrip, ReadThenWriteGivesTheSameBytes) {
  const Bytes bytes = write(sample_movie());
  // Reading must keep everything the writer uses, so the bytes come out unchanged.
  EXPECT_EQ(write(read(bytes)), bytes);
}

TEST(SwfRoundTrip, FileLengthIsComputedAndFrameCountKept) {
  Movie movie = sample_movie();
  movie.header.file_length = 12345;  // ignored by the writer
  const Bytes bytes = write(movie);
  ASSERT_GE(bytes.size(), 8u);
  // Bytes 4 to 7 hold the length, little-endian. The 12345 set above must not appear there.
  EXPECT_EQ(bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24, static_cast<int>(bytes.size()));
  EXPECT_EQ(read(bytes).header.frame_count, 2);
}

TEST(SwfRoundTrip, DamagedFilesFailCleanly) {
  Bytes bytes = write(sample_movie());
  // Only swf::Error is swallowed. Any other exception escapes and fails EXPECT_NO_THROW.
  auto read_or_error = [](const Bytes& b) {
    try {
      read(b);
    } catch (const Error&) {
    }
  };
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE("cut to " + std::to_string(n) + " bytes");
    // Each proper prefix, down to the empty file, must throw.
    EXPECT_THROW(read(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n))), Error);
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Flips the lowest bit, the highest bit and all bits of each byte in turn.
    for (std::uint8_t change : {0x01, 0x80, 0xff}) {
      SCOPED_TRACE("byte " + std::to_string(i) + " xor " + std::to_string(change));
      Bytes damaged = bytes;
      damaged[i] ^= change;
      EXPECT_NO_THROW(read_or_error(damaged));
    }
  }
}

}  // namespace
}  // namespace pelkin::swf
