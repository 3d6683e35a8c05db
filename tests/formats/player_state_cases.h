#pragma once
// Stored player states for the decoder's tests and the fuzz seeds: a small state's exact bytes,
// and malformed blobs.

#include <vector>

#include "tests/formats/bad_files.h"

namespace pelkin::formats::cases {

// Written out by hand from the field tables; the offsets on the left are used by the malformed cases.
inline const Bytes kSmallBytes = {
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

// Each with the whole error it must give, after "player state: ".
inline std::vector<BadFile> bad_player_states() {
  return spoiled(kSmallBytes, {
      {"empty blob", [](Bytes& b) { b.clear(); }, "magic at offset 0x0: needs 4 bytes, 0 left"},
      // An SWF file handed over where the state belongs.
      {"bad magic", [](Bytes& b) { b[0] = 'F', b[1] = 'W', b[2] = 'S', b[3] = 6; },
       "magic at offset 0x0: expected 66 55 66 55 (\"fUfU\"), found 46 57 53 06"},
      // A movie length larger than the whole blob.
      {"movie length past the end", [](Bytes& b) { b[4] = b[5] = b[6] = b[7] = 0xFF; },
       "movie length at offset 0x4: movie of 4294967295 bytes runs past the end (184 bytes left)"},
      {"cut inside the extent", [](Bytes& b) { b.resize(0x14); }, "_cy at offset 0x12: needs 4 bytes, 2 left"},
      // Neither 8 (text) nor 11 (boolean).
      {"unknown type code", [](Bytes& b) { set_u16(b, 0x16, 3); }, "FlashVars at offset 0x16: unknown type code 3"},
      {"text where a boolean belongs", [](Bytes& b) { set_u16(b, 0x46, 8); },
       "Play at offset 0x46: type code 8 (a text) where a boolean (11) belongs"},
      {"boolean where a text belongs", [](Bytes& b) { set_u16(b, 0x32, 11); },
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
      {"boolean neither true nor false", [](Bytes& b) { set_u16(b, 0x4c, 1); },
       "Loop at offset 0x4c: boolean 1 is neither -1 (True) nor 0 (False)"},
      {"unpaired high surrogate", [](Bytes& b) { set_u16(b, 0x24, 0xD800); },
       "Movie at offset 0x24: unpaired high surrogate 0xd800"},
      {"unpaired low surrogate", [](Bytes& b) { set_u16(b, 0x2e, 0xDC00); },
       "Src at offset 0x2e: unpaired low surrogate 0xdc00"},
      {"bytes left over", [](Bytes& b) { b.push_back(0); }, "end at offset 0xc0: 1 byte left over after SWRemote"},
  });
}

}  // namespace pelkin::formats::cases
