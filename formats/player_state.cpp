/*
 * Converts a player record blob to and from PlayerState. The kSettings table drives both
 * directions. encode_player_state writes the magic, movie, version and extents, then walks the
 * table writing each member as a typed text or boolean. decode_player_state walks the same table
 * in the same order through a bounds-checked Reader, so the table's order is the stored order.
 * Texts are UTF-8 in memory and UTF-16LE in the blob: utf8_to_utf16 converts on the way out, and
 * read_text with append_utf8 converts on the way in. Malformed input raises FormatError naming the
 * field and its offset.
 */
#include "formats/player_state.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "formats/error.h"

// The decoder is strict: it accepts exactly what the encoder writes, so a blob that decodes
// encodes back to the same bytes. In particular a boolean must be -1 (True) or 0 (False), and a
// text must be well-formed UTF-16 (no unpaired surrogates).

namespace pelkin::formats {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'f', 'U', 'f', 'U'};
constexpr std::uint16_t kTextType = 8;      // VT_BSTR
constexpr std::uint16_t kBooleanType = 11;  // VT_BOOL

// One stored setting: its name and the member that holds it (a text or a boolean).
struct Setting {
  // Each entry sets exactly one of `text` and `boolean`. The other stays null, and read_type,
  // encode and decode all choose the value's kind by testing `text` against null.
  const char* name;
  std::string PlayerState::*text;
  bool PlayerState::*boolean;
};

// Both encode and decode walk this array front to back, so reordering it changes the stored layout
// and makes existing blobs fail to decode.
constexpr std::array<Setting, 16> kSettings = {{
    {"FlashVars", &PlayerState::flash_vars, nullptr},
    {"Movie", &PlayerState::movie_url, nullptr},
    {"Src", &PlayerState::src, nullptr},
    {"WMode", &PlayerState::wmode, nullptr},
    {"Play", nullptr, &PlayerState::play},
    {"Loop", nullptr, &PlayerState::loop},
    {"Quality", &PlayerState::quality, nullptr},
    {"SAlign", &PlayerState::salign, nullptr},
    {"Menu", nullptr, &PlayerState::menu},
    {"Base", &PlayerState::base, nullptr},
    {"AllowScriptAccess", &PlayerState::allow_script_access, nullptr},
    {"Scale", &PlayerState::scale, nullptr},
    {"DeviceFont", nullptr, &PlayerState::device_font},
    {"EmbedMovie", nullptr, &PlayerState::embed_movie},
    {"BGColor", &PlayerState::bgcolor, nullptr},
    {"SWRemote", &PlayerState::swremote, nullptr},
}};

// Formats an offset or code unit for messages, for example 26 as "0x1a".
std::string hex(std::size_t value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%zx", value);
  return buf;
}

// Every decode error goes through here, so each message names the field and the byte offset where
// it starts.
[[noreturn]] void fail(std::string_view field, std::size_t offset, const std::string& reason) {
  throw FormatError("player state: " + std::string(field) + " at offset " + hex(offset) + ": " + reason);
}

std::string count_of_bytes(std::size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// ---- UTF-8 <-> UTF-16 ----

[[noreturn]] void bad_utf8(std::string_view field, std::size_t at) {
  throw FormatError("player state: " + std::string(field) + ": invalid UTF-8 at byte " + std::to_string(at));
}

// Turns a UTF-8 setting into UTF-16 code units and throws, naming the setting and the byte index,
// on anything the decoder could not later turn back into the same text. Rejected input includes
// stray continuation bytes, truncated sequences, overlong forms, surrogates and values above
// 0x10FFFF.
std::u16string utf8_to_utf16(std::string_view text, std::string_view field) {
  std::u16string out;
  std::size_t i = 0;
  auto bad = [&](std::size_t at) { bad_utf8(field, at); };
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, min = 0x10000;
    } else {
      bad(i);
    }
    // Counts the bytes after the lead; fewer than the sequence needs means the text ends
    // mid-character.
    if (text.size() - i - 1 < static_cast<std::size_t>(extra)) bad(i);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) bad(i);
      c = (c << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below the two-byte minimum of 0x80,
    // while C3 A9 yields 0xE9 and passes. Encoded surrogates are refused because they would store
    // as unpaired UTF-16 units.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) bad(i);
    // Splits a supplementary code point into a pair: 0x1F600 becomes 0xF600 after the subtraction,
    // giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += 1 + extra;
  }
  return out;
}

// The callers pass only scalar values up to 0x10FFFF, which read_text builds from checked units
// and pairs, so the four-byte branch needs no upper bound.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// ---- writing ----

class Writer {
 public:
  void reserve(std::size_t n) { out_.reserve(n); }
  void bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

void write_text(Writer& w, const Setting& setting, const std::string& value) {
  const std::u16string units = utf8_to_utf16(value, setting.name);
  // Keeps (units + 1) * 2 within a u32: at the limit of 2147483646 units the count is 4294967294.
  if (units.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
    throw FormatError("player state: " + std::string(setting.name) + ": text too long to store");
  }
  w.u16(kTextType);
  w.u32(static_cast<std::uint32_t>((units.size() + 1) * 2));  // the terminator counts
  for (char16_t unit : units) w.u16(unit);
  w.u16(0);
}

void write_boolean(Writer& w, bool value) {
  w.u16(kBooleanType);
  // True is stored as -1, all bits set, which read_boolean requires back.
  w.i16(value ? -1 : 0);
}

// ---- reading ----

// Reads little-endian fields from the blob, never past its end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return pos_; }
  std::size_t left() const { return bytes_.size() - pos_; }

  // Every read goes through this bounds check, so a short blob throws with the field name and the
  // bytes left instead of reading past the span.
  std::span<const std::uint8_t> take(std::size_t n, std::string_view field) {
    if (n > left()) {
      fail(field, pos_, "needs " + count_of_bytes(n) + ", " + std::to_string(left()) + " left");
    }
    const auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::uint16_t u16(std::string_view field) {
    const auto b = take(2, field);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
  }
  std::uint32_t u32(std::string_view field) {
    const auto b = take(4, field);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  }
  std::int16_t i16(std::string_view field) { return static_cast<std::int16_t>(u16(field)); }
  std::int32_t i32(std::string_view field) { return static_cast<std::int32_t>(u32(field)); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Called only with the two known codes, since read_type rejects any other code before it names
// types.
const char* type_name(std::uint16_t type) { return type == kTextType ? "a text" : "a boolean"; }

void read_type(Reader& r, const Setting& setting) {
  const std::size_t at = r.offset();
  // The expected code comes from the table entry, so a blob whose value kinds are swapped fails
  // here rather than being misread.
  const std::uint16_t want = setting.text != nullptr ? kTextType : kBooleanType;
  const std::uint16_t type = r.u16(setting.name);
  if (type != kTextType && type != kBooleanType) {
    fail(setting.name, at, "unknown type code " + std::to_string(type));
  }
  if (type != want) {
    fail(setting.name, at,
         "type code " + std::to_string(type) + " (" + type_name(type) + ") where " + type_name(want) + " (" +
             std::to_string(want) + ") belongs");
  }
}

std::string read_text(Reader& r, const Setting& setting) {
  const std::size_t at = r.offset();
  const std::uint32_t count = r.u32(setting.name);
  // A UTF-16 body is whole two-byte units, so an odd count cannot be a text the encoder wrote.
  if (count % 2 != 0) fail(setting.name, at, "odd text byte count " + std::to_string(count));
  // Once the odd counts are excluded, the only count below 2 is 0, which is why the message names
  // 0.
  if (count < 2) fail(setting.name, at, "text byte count 0 leaves no room for the terminator");
  if (count > r.left()) {
    fail(setting.name, at,
         "text byte count " + std::to_string(count) + " runs past the end (" + count_of_bytes(r.left()) + " left)");
  }
  const std::size_t chars_at = r.offset();
  const auto body = r.take(count, setting.name);
  // Checked before decoding so that the terminator never ends up as a character; units below
  // excludes it.
  if (body[count - 2] != 0 || body[count - 1] != 0) {
    fail(setting.name, chars_at + count - 2, "text does not end in a two-byte zero terminator");
  }
  std::string out;
  const std::size_t units = count / 2 - 1;
  for (std::size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<char16_t>(body[2 * i] | body[2 * i + 1] << 8);
    // A low surrogate met here has no high surrogate before it, since a valid pair's low unit is
    // skipped by the ++i below.
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      fail(setting.name, chars_at + 2 * i, "unpaired low surrogate " + hex(unit));
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A high surrogate in the last unit has no partner; the 0 used then fails the range test.
      const char16_t low = i + 1 < units ? static_cast<char16_t>(body[2 * i + 2] | body[2 * i + 3] << 8) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        fail(setting.name, chars_at + 2 * i, "unpaired high surrogate " + hex(unit));
      }
      // Rebuilds the code point: D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
      append_utf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

bool read_boolean(Reader& r, const Setting& setting) {
  const std::size_t at = r.offset();
  const std::int16_t value = r.i16(setting.name);
  // Any value other than 0 or -1 is refused, so each accepted boolean encodes back to the same two
  // bytes.
  if (value != 0 && value != -1) {
    fail(setting.name, at, "boolean " + std::to_string(value) + " is neither -1 (True) nor 0 (False)");
  }
  return value == -1;
}

}  // namespace

std::vector<std::uint8_t> encode_player_state(const PlayerState& state) {
  if (state.movie.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw FormatError("player state: movie of " + std::to_string(state.movie.size()) + " bytes is too long");
  }
  // Room for the whole blob at once: a movie may be megabytes long, and growing the buffer while
  // writing would copy it again.
  std::size_t size = kMagic.size() + 4 + state.movie.size() + 12;
  // A text costs 2 type bytes, 4 count bytes and a 2-byte terminator, plus 2 bytes per UTF-8 byte.
  // That is an upper bound, since no UTF-8 byte becomes more than one UTF-16 unit. A boolean costs
  // 2 type bytes and 2 value bytes.
  for (const Setting& s : kSettings) size += s.text != nullptr ? 8 + 2 * (state.*s.text).size() : 4;
  Writer w;
  w.reserve(size);
  w.bytes(kMagic);
  w.u32(static_cast<std::uint32_t>(state.movie.size()));
  w.bytes(state.movie);
  w.u32(state.version);
  w.i32(state.extent_cx);
  w.i32(state.extent_cy);
  for (const Setting& s : kSettings) {
    if (s.text != nullptr) {
      write_text(w, s, state.*s.text);
    } else {
      write_boolean(w, state.*s.boolean);
    }
  }
  return w.take();
}

PlayerState decode_player_state(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);
  PlayerState state;
  // The magic is taken first, so a blob shorter than 4 bytes fails as "magic" before anything else
  // is read.
  const auto magic = r.take(kMagic.size(), "magic");
  if (!std::equal(magic.begin(), magic.end(), kMagic.begin())) {
    std::string found;
    for (std::uint8_t b : magic) {
      char buf[4];
      std::snprintf(buf, sizeof buf, " %02x", b);
      found += buf;
    }
    // Lists the bytes found as hex, for example " 00 01 02 03".
    fail("magic", 0, "expected 66 55 66 55 (\"fUfU\"), found" + found);
  }
  const std::size_t length_at = r.offset();
  const std::uint32_t length = r.u32("movie length");
  // Checked before take so that the message names the movie length field and its offset rather
  // than the movie body.
  if (length > r.left()) {
    fail("movie length", length_at,
         "movie of " + count_of_bytes(length) + " runs past the end (" + count_of_bytes(r.left()) + " left)");
  }
  const auto movie = r.take(length, "movie");
  state.movie.assign(movie.begin(), movie.end());
  state.version = r.u32("version");
  state.extent_cx = r.i32("_cx");
  state.extent_cy = r.i32("_cy");
  for (const Setting& s : kSettings) {
    read_type(r, s);
    if (s.text != nullptr) {
      state.*s.text = read_text(r, s);
    } else {
      state.*s.boolean = read_boolean(r, s);
    }
  }
  // Trailing bytes are refused so that any blob that decodes encodes back to the same bytes.
  if (r.left() != 0) {
    fail("end", r.offset(), count_of_bytes(r.left()) + " left over after SWRemote");
  }
  return state;
}

std::int32_t twips_to_himetric(std::int32_t twips) {
  // 2540 HIMETRIC to 1440 twips, halves rounded away from zero; beyond the 32-bit range the
  // result saturates (control extents are 16-bit, far inside it).
  const std::int64_t scaled = static_cast<std::int64_t>(twips) * 2540;
  // Adding half the divisor before truncating division rounds halves away from zero: 36 twips
  // gives 91440 + 720 = 92160, and 92160 / 1440 = 64, while -36 gives -64.
  const std::int64_t rounded = (scaled >= 0 ? scaled + 720 : scaled - 720) / 1440;
  // Twips near the 32-bit limit scale past it, since 2540/1440 exceeds 1, so the result is clamped
  // instead of wrapping.
  if (rounded > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (rounded < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace pelkin::formats
