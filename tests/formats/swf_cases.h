/*
 * Builds the table of malformed SWF files for the reader tests. Each Bad pairs a file with
 * substrings that the thrown swf::Error message must contain. Most files wrap small valid tag
 * fixtures (kShape, kSound, kButton, kEnd) with movie_bytes, often with one byte overwritten by
 * with_byte, so that each file has a single fault. Because tags start at 0xd, the offsets in the
 * messages are sums of fixture lengths. kShape is 14 bytes, so a tag after it sits at 0x1b, and
 * kSound is 13, so a second sound sits at 0x1a.
 */
#pragma once
// Malformed SWF files for the reader's tests and the fuzz seeds, each with the reason it is bad:
// parts of the message of the swf::Error the reader must throw. Tags start at 0xd (the test
// header is 13 bytes long).

#include <ostream>
#include <string>
#include <vector>

#include "tests/formats/swf_test_util.h"

namespace pelkin::swf::test {

// One malformed file. Its name becomes the test name through PrintTo and the suite's name
// generator, so it must be unique and use only letters, digits and underscores.
struct Bad {
  const char* name;
  // The complete file given to read, header included. It may be empty, as in the Empty case.
  Bytes file;
  // Every part must appear somewhere in the error message, in any order. The message may say more
  // than these parts.
  std::vector<std::string> message_parts;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
inline void PrintTo(const Bad& c, std::ostream* os) { *os << c.name; }

// Shape 1 with one solid fill, a fill-0 change and nothing else.
inline const Bytes kShape = hex_bytes("8C 00 01 00 00 01 00 FF 00 00 00 10 0A 00");
// Sound 2: MP3, 11 kHz, 16-bit, mono, 574 samples, SeekSamples 0 and two bytes of frame.
inline const Bytes kSound = hex_bytes("8B 03 02 00 26 3E 02 00 00 00 00 FF E3");
// Button 4: one record (up and over) showing shape 1.
inline const Bytes kButton = hex_bytes("8D 08 04 00 00 00 00 03 01 00 01 00 00 00 00");
// The End tag with no body, encoded the same way as in the codec table. It is appended to most
// files because a movie without it is itself a fault (NoEndTag).
inline const Bytes kEnd = hex_bytes("00 00");

// b is taken by value, so a fixture passed in, such as kShape, stays unchanged and only the copy
// gets the new byte. at must lie inside b, because operator[] does no bounds check.
inline Bytes with_byte(Bytes b, std::size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}

// Returns a new vector on each call, built from the fixtures at call time. The second argument of
// movie_bytes is the frame count put in the header. FrameCountDisagrees sets it to 2 against one
// ShowFrame to provoke that mismatch.
inline std::vector<Bad> bad_files() {
  // The 13 header bytes plus the two of kEnd give 15. LengthTooLarge and LengthTooSmall overwrite
  // byte 4, the lowest byte of the header's little-endian file length, with 16 and 14. That makes
  // the stated length one off in each direction.
  const Bytes end_only = movie_bytes(kEnd, 0);  // 15 bytes
  return {
      // The header
      {"Empty", {}, {"SWF header", "too short"}},
      {"ZlibCompressed", hex_bytes("43 57 53 06 10 00 00 00 78 9C 00 00 00 00 00 00"), {"compressed", "CWS"}},
      {"LzmaCompressed", hex_bytes("5A 57 53 0D 10 00 00 00 00 00 00 00 00 00 00 00"), {"compressed", "ZWS"}},
      {"NotAnSwf", hex_bytes("47 49 46 38 39 61 00 00 00 00"), {"not an SWF file"}},
      // The stated length must be the real one.
      {"LengthTooLarge", with_byte(end_only, 4, 16), {"file length says 16 bytes", "file has 15"}},
      {"LengthTooSmall", with_byte(end_only, 4, 14), {"file length says 14 bytes", "file has 15"}},
      // A RECT of 31-bit fields cannot fit in one byte.
      {"StageRectCutShort", hex_bytes("46 57 53 05 09 00 00 00 F8"), {"SWF header", "data ends early"}},
      {"FrameCountDisagrees",
       movie_bytes(hex_bytes("40 00") + kEnd, 2),
       {"frame count of 2", "1 ShowFrame tags"}},
      // Tag boundaries
      {"NoEndTag", movie_bytes(hex_bytes("40 00"), 1), {"without an End tag"}},
      {"TagHeaderCutShort", movie_bytes(hex_bytes("40"), 0), {"tag header at 0xd", "data ends early"}},
      {"LongHeaderCutShort",
       movie_bytes(hex_bytes("7F 02 00"), 0),
       {"SetBackgroundColor at 0xd", "long tag header"}},
      {"TagRunsPastTheFile",
       movie_bytes(hex_bytes("43 02 00 00"), 0),
       {"SetBackgroundColor at 0xd", "length of 3 bytes runs past the end of the file (2 left)"}},
      {"DataAfterEnd", movie_bytes(kEnd + hex_bytes("00"), 0), {"data after the End tag, at 0xf"}},
      // A field that runs past its own tag: the colour has 3 bytes, the tag only 2.
      {"FieldRunsPastItsTag",
       movie_bytes(hex_bytes("42 02 00 00") + kEnd, 0),
       {"SetBackgroundColor at 0xd", "data ends early"}},
      {"BytesLeftInTag",
       movie_bytes(hex_bytes("41 00 00") + kEnd, 1),
       {"ShowFrame at 0xd", "1 byte left over"}},
      // PlaceObject2
      {"PlaceNeitherMovesNorPlaces",
       movie_bytes(kShape + hex_bytes("83 06 00 01 00") + kEnd, 0),
       {"PlaceObject2 at 0x1b", "neither a move nor a character"}},
      {"PlaceUndefinedCharacter",
       movie_bytes(hex_bytes("85 06 02 01 00 07 00") + kEnd, 0),
       {"PlaceObject2 at 0xd", "refers to character 7, which is not defined before it"}},
      {"PlaceASound",
       movie_bytes(kSound + hex_bytes("85 06 02 01 00 02 00") + kEnd, 0),
       {"PlaceObject2", "a sound, where a shape or button is needed"}},
      {"PlaceWithClipActions", movie_bytes(hex_bytes("83 06 82 01 00") + kEnd, 0), {"clip actions"}},
      {"PlaceNameUnterminated",
       movie_bytes(kShape + hex_bytes("86 06 22 01 00 01 00 61") + kEnd, 0),
       {"PlaceObject2", "no terminating 0"}},
      // DefineShape
      {"FillTypeInvalid",
       movie_bytes(with_byte(kShape, 6, 0x17) + kEnd, 0),
       {"DefineShape at 0xd: invalid fill style type 0x17 at 0x13"}},
      {"FillGradient",
       movie_bytes(with_byte(kShape, 6, 0x10) + kEnd, 0),
       {"DefineShape at 0xd", "gradient fill style type 0x10", "not supported"}},
      {"BitmapFillUndefined",
       movie_bytes(hex_bytes("8C 00 01 00 00 01 41 09 00 00 00 10 0A 00") + kEnd, 0),
       {"DefineShape", "bitmap fill refers to character 9, which is not defined"}},
      // Two fill bits make room for index 2, but the shape has one fill style.
      {"FillIndexBeyondStyles",
       movie_bytes(hex_bytes("8C 00 01 00 00 01 00 FF 00 00 00 20 0A 00") + kEnd, 0),
       {"DefineShape", "fill style index 2", "the shape has 1"}},
      {"ShapeRecordsRunPastTag",
       movie_bytes(hex_bytes("8B 00 01 00 00 01 00 FF 00 00 00 10 0A") + kEnd, 0),
       {"DefineShape at 0xd", "data ends early"}},
      {"ShapeNewStyles",
       movie_bytes(hex_bytes("8B 00 01 00 00 01 00 FF 00 00 00 10 40") + kEnd, 0),
       {"DefineShape", "new styles"}},
      // Bitmaps
      {"LosslessFormat7",
       movie_bytes(hex_bytes("3F 05 09 00 00 00 01 00 07 01 00 01 00 78 9C") + kEnd, 0),
       {"DefineBitsLossless at 0xd", "invalid bitmap format 7"}},
      // 15-bit pixels exist only without alpha.
      {"Lossless2Format4",
       movie_bytes(hex_bytes("3F 09 09 00 00 00 01 00 04 01 00 01 00 78 9C") + kEnd, 0),
       {"DefineBitsLossless2", "invalid bitmap format 4"}},
      {"LosslessNotZlib",
       movie_bytes(hex_bytes("3F 05 0A 00 00 00 01 00 03 01 00 01 00 00 12 34") + kEnd, 0),
       {"DefineBitsLossless", "does not start with a zlib header"}},
      {"LosslessZeroWidth",
       movie_bytes(hex_bytes("3F 05 0A 00 00 00 01 00 03 00 00 01 00 00 78 9C") + kEnd, 0),
       {"empty bitmap of 0 x 1 pixels"}},
      {"DefineBitsWithoutTables",
       movie_bytes(hex_bytes("BF 01 04 00 00 00 05 00 FF D8") + kEnd, 0),
       {"DefineBits at 0xd", "no JPEGTables before it"}},
      {"SecondJpegTables", movie_bytes(hex_bytes("00 02 00 02") + kEnd, 0), {"JPEGTables at 0xf", "second"}},
      {"CharacterDefinedTwice",
       movie_bytes(kSound + kSound + kEnd, 0),
       {"DefineSound at 0x1a", "character 2 is already defined"}},
      // Sounds
      {"StartUndefinedSound",
       movie_bytes(hex_bytes("C3 03 02 00 00") + kEnd, 0),
       {"StartSound at 0xd", "refers to character 2"}},
      {"SoundInfoReservedBits",
       movie_bytes(kSound + hex_bytes("C3 03 02 00 40") + kEnd, 0),
       {"StartSound", "reserved flag bits"}},
      {"Mp3At5kHz",
       movie_bytes(with_byte(kSound, 4, 0x22) + kEnd, 0),
       {"DefineSound", "MP3 sound at 5.5 kHz"}},
      {"SoundFormat6", movie_bytes(with_byte(kSound, 4, 0x62) + kEnd, 0), {"unsupported sound format 6"}},
      {"Mp3WithoutSeekSamples",
       movie_bytes(hex_bytes("88 03 02 00 26 3E 02 00 00 00") + kEnd, 0),
       {"DefineSound", "lacks its SeekSamples"}},
      {"StreamHeadReservedBits",
       movie_bytes(hex_bytes("44 0B F0 20 00 00") + kEnd, 0),
       {"SoundStreamHead2", "reserved bits"}},
      // Buttons
      {"ButtonActionOffsetWrong",
       movie_bytes(kShape + hex_bytes("8D 08 04 00 00 05 00 03 01 00 01 00 00 00 00") + kEnd, 0),
       {"DefineButton2", "action offset 5 does not point past the records (10)"}},
      {"ButtonWithoutRecords",
       movie_bytes(hex_bytes("86 08 04 00 00 00 00 00") + kEnd, 0),
       {"DefineButton2", "without records"}},
      {"ButtonRecordBlendMode",
       movie_bytes(kShape + hex_bytes("8D 08 04 00 00 00 00 23 01 00 01 00 00 00 00") + kEnd, 0),
       {"DefineButton2", "flags 0x23"}},
      {"ButtonRecordUndefinedShape",
       movie_bytes(hex_bytes("8D 08 04 00 00 00 00 03 09 00 01 00 00 00 00") + kEnd, 0),
       {"DefineButton2 at 0xd: button record at 0x14 refers to character 9"}},
      {"ButtonSoundsForASound",
       movie_bytes(kSound + hex_bytes("4A 04 02 00 00 00 00 00 00 00 00 00") + kEnd, 0),
       {"DefineButtonSound", "a sound, where a button is needed"}},
      {"ButtonSoundsThreeSlots",
       movie_bytes(kShape + kButton + hex_bytes("48 04 04 00 00 00 00 00 00 00") + kEnd, 0),
       {"DefineButtonSound", "data ends early"}},
  };
}

}  // namespace pelkin::swf::test
