/*
 * Parses an uncompressed SWF file into a Movie. The header is checked first; then each tag header
 * is decoded, its body is parsed by read_tag from a reader over only that tag's bytes, and the
 * result is appended. A ReadState shared by all tags records each defined character id with its
 * kind and whether JPEGTables has been seen. References to undefined or wrong-kind characters are
 * rejected, as is a DefineBits without tables. Errors are re-thrown with the tag name and offset.
 */
#include "formats/swf/read.h"

#include <map>

#include "formats/swf/bit_reader.h"
#include "formats/swf/records.h"

namespace pelkin::swf {
namespace {

// These are the kinds a character id can be defined as; each reference names the kinds it accepts.
enum class Kind { Bitmap, Shape, Button, Sound };

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::Bitmap: return "bitmap";
    case Kind::Shape: return "shape";
    case Kind::Button: return "button";
    case Kind::Sound: return "sound";
  }
  return "character";
}

// What the file has defined so far, so that every reference can be checked.
class Characters {
 public:
  // Each id may be defined once per file; a second definition of any kind throws.
  void define(std::uint16_t id, Kind kind) {
    if (!m_defined.emplace(id, kind).second) {
      throw Error("character " + std::to_string(id) + " is already defined");
    }
  }

  // Throws if id is undefined so far or is of none of the given kinds. The what argument starts
  // the message, e.g. "placement refers to character 3, a sound, where a shape or button is
  // needed".
  void require(std::uint16_t id, std::initializer_list<Kind> kinds, const std::string& what) const {
    const auto found = m_defined.find(id);
    if (found == m_defined.end()) {
      throw Error(what + " refers to character " + std::to_string(id) + ", which is not defined before it");
    }
    for (Kind k : kinds) {
      if (found->second == k) return;
    }
    std::string wanted;
    for (Kind k : kinds) wanted += (wanted.empty() ? "" : " or ") + std::string(kind_name(k));
    throw Error(what + " refers to character " + std::to_string(id) + ", a " + kind_name(found->second) +
                ", where a " + wanted + " is needed");
  }

 private:
  std::map<std::uint16_t, Kind> m_defined;
};

// Lives across all tags of one file: the ids defined so far, and whether a JPEGTables has been
// seen, which DefineBits needs before it.
struct ReadState {
  Characters characters;
  bool have_jpeg_tables = false;
};

// Codes 0..3 map directly onto SoundFormat's values; anything larger is rejected.
SoundFormat read_sound_format(unsigned code) {
  if (code > 3) throw Error("unsupported sound format " + std::to_string(code));
  return static_cast<SoundFormat>(code);
}

DefineBitsLossless read_lossless(BitReader& in, bool has_alpha, ReadState& st) {
  DefineBitsLossless bits;
  bits.has_alpha = has_alpha;
  bits.id = in.u16();
  bits.format = in.u8();
  // Format 4 is accepted only without alpha, i.e. only for DefineBitsLossless.
  const bool known_format = bits.format == 3 || bits.format == 5 || (bits.format == 4 && !has_alpha);
  if (!known_format) throw Error("invalid bitmap format " + std::to_string(bits.format));
  bits.width = in.u16();
  bits.height = in.u16();
  if (bits.width == 0 || bits.height == 0) {
    throw Error("empty bitmap of " + std::to_string(bits.width) + " x " + std::to_string(bits.height) +
                " pixels");
  }
  // Only colour-mapped bitmaps store the table size, as the count minus one, so a stored 255 means
  // 256 entries.
  if (bits.format == 3) bits.color_table_size = static_cast<std::uint16_t>(in.u8() + 1);
  const std::size_t at = in.offset();
  bits.zlib_data = in.rest();
  if (bits.zlib_data.size() < 2) throw Error("no zlib data at " + hex(at));
  // Only the two zlib header bytes are checked: compression method 8 in the low nibble of the
  // first byte, and the pair read as a big-endian number being a multiple of 31. The stream itself
  // is not inflated.
  const unsigned cmf = bits.zlib_data[0], flg = bits.zlib_data[1];
  if ((cmf & 0x0f) != 8 || ((cmf << 8) | flg) % 31 != 0) {
    throw Error("pixel data at " + hex(at) + " does not start with a zlib header");
  }
  st.characters.define(bits.id, Kind::Bitmap);
  return bits;
}

DefineShape read_define_shape(BitReader& in, ReadState& st) {
  DefineShape shape;
  shape.id = in.u16();
  read_shape_body(in, shape);
  // A bitmap fill may only use a bitmap defined in an earlier tag; solid fills need no check.
  for (const auto& fill : shape.fill_styles) {
    if (const auto* bitmap = std::get_if<BitmapFill>(&fill)) {
      st.characters.require(bitmap->bitmap_id, {Kind::Bitmap}, "bitmap fill");
    }
  }
  st.characters.define(shape.id, Kind::Shape);
  return shape;
}

PlaceObject2 read_place_object_2(BitReader& in, ReadState& st) {
  // The flag byte decides which optional fields follow, read in the order of their bits from 0x04
  // up to 0x40; 0x01 is move and 0x02 a character id.
  const std::uint8_t flags = in.u8();
  if (flags & 0x80) throw Error("clip actions are not supported");
  PlaceObject2 place;
  place.move = (flags & 0x01) != 0;
  // At least one of move (0x01) and character (0x02) must be set.
  if (!place.move && !(flags & 0x02)) {
    throw Error("invalid flags " + hex(flags) + ": neither a move nor a character to place");
  }
  place.depth = in.u16();
  if (flags & 0x02) {
    place.character_id = in.u16();
    // Only shapes and buttons can be placed.
    st.characters.require(*place.character_id, {Kind::Shape, Kind::Button}, "placement");
  }
  if (flags & 0x04) place.matrix = read_matrix(in);
  if (flags & 0x08) place.color_transform = read_color_transform(in);
  if (flags & 0x10) place.ratio = in.u16();
  if (flags & 0x20) place.name = in.string();
  if (flags & 0x40) place.clip_depth = in.u16();
  return place;
}

DefineSound read_define_sound(BitReader& in, ReadState& st) {
  DefineSound sound;
  sound.id = in.u16();
  // One byte holds the format (high four bits), the rate code (next two bits), then the 16-bit and
  // stereo bits. For example, 0x2E is MP3, rate code 3, 16-bit, mono.
  const std::uint8_t bits = in.u8();
  sound.format = read_sound_format(bits >> 4);
  sound.rate_code = (bits >> 2) & 3;
  sound.is_16_bit = (bits & 2) != 0;
  sound.is_stereo = (bits & 1) != 0;
  sound.sample_count = in.u32();
  if (sound.format == SoundFormat::Mp3 && sound.rate_code == 0) throw Error("MP3 sound at 5.5 kHz");
  const std::size_t at = in.offset();
  sound.data = in.rest();
  // MP3 data begins with a two-byte SeekSamples field, so fewer bytes cannot hold it.
  if (sound.format == SoundFormat::Mp3 && sound.data.size() < 2) {
    throw Error("MP3 data at " + hex(at) + " lacks its SeekSamples");
  }
  st.characters.define(sound.id, Kind::Sound);
  return sound;
}

DefineButton2 read_define_button_2(BitReader& in, ReadState& st) {
  DefineButton2 button;
  button.id = in.u16();
  const std::uint8_t flags = in.u8();
  if (flags & 0xfe) throw Error("reserved button flag bits set in " + hex(flags));
  button.track_as_menu = (flags & 1) != 0;
  // The action offset counts from the start of its own field, so that field's position is kept.
  const std::size_t offset_at = in.offset();
  const std::uint16_t action_offset = in.u16();
  // Records run until a zero flag byte; that terminator is consumed before the offset check below.
  for (;;) {
    const std::size_t at = in.offset();
    const std::uint8_t record_flags = in.u8();
    if (record_flags == 0) break;
    if (record_flags & 0xf0) {
      throw Error("button record at " + hex(at) + " has flags " + hex(record_flags) +
                  " (filters, blend mode or reserved bits)");
    }
    ButtonRecord record;
    record.states.up = (record_flags & 0x01) != 0;
    record.states.over = (record_flags & 0x02) != 0;
    record.states.down = (record_flags & 0x04) != 0;
    record.states.hit_test = (record_flags & 0x08) != 0;
    record.character_id = in.u16();
    st.characters.require(record.character_id, {Kind::Shape}, "button record at " + hex(at));
    record.depth = in.u16();
    record.matrix = read_matrix(in);
    record.color_transform = read_color_transform(in);
    button.records.push_back(record);
  }
  if (button.records.empty()) throw Error("button without records");
  if (action_offset != 0) {
    // expected spans the offset field, all records and the terminator. With a zero offset no
    // actions are read, so any trailing bytes fail the leftover check in read.
    const std::size_t expected = in.offset() - offset_at;
    if (action_offset != expected) {
      throw Error("action offset " + std::to_string(action_offset) + " does not point past the records (" +
                  std::to_string(expected) + ")");
    }
    button.actions = in.rest();
    if (button.actions.empty()) throw Error("action offset set, but no actions follow");
  }
  st.characters.define(button.id, Kind::Button);
  return button;
}

DefineButtonSound read_define_button_sound(BitReader& in, ReadState& st) {
  DefineButtonSound sounds;
  sounds.button_id = in.u16();
  st.characters.require(sounds.button_id, {Kind::Button}, "button sounds");
  // There are four slots in fixed order. A zero id marks an empty slot with no SOUNDINFO after it,
  // and that slot stays std::nullopt.
  for (std::size_t i = 0; i < sounds.slots.size(); ++i) {
    const std::uint16_t id = in.u16();
    if (id == 0) continue;
    st.characters.require(id, {Kind::Sound}, "sound slot " + std::to_string(i));
    sounds.slots[i] = ButtonSound{id, read_sound_info(in)};
  }
  return sounds;
}

SoundStreamHead2 read_sound_stream_head_2(BitReader& in) {
  SoundStreamHead2 head;
  // Both bytes share DefineSound's bit layout below the high nibble, but the playback byte's high
  // nibble must be zero.
  const std::uint8_t playback = in.u8();
  if (playback & 0xf0) throw Error("reserved bits set in " + hex(playback));
  head.playback_rate_code = (playback >> 2) & 3;
  head.playback_16_bit = (playback & 2) != 0;
  head.playback_stereo = (playback & 1) != 0;
  const std::uint8_t stream = in.u8();
  head.compression = read_sound_format(stream >> 4);
  head.stream_rate_code = (stream >> 2) & 3;
  head.stream_16_bit = (stream & 2) != 0;
  head.stream_stereo = (stream & 1) != 0;
  head.sample_count = in.u16();
  // Some writers leave out the MP3 latency field; both forms are kept as they are.
  if (head.compression == SoundFormat::Mp3 && in.remaining() >= 2) head.latency_seek = in.i16();
  return head;
}

// Codes not in TagCode pass through the switch and become UnknownTag with their whole body. Each
// known branch must consume its body exactly, or read reports the leftover bytes.
Tag read_tag(std::uint16_t code, BitReader& in, ReadState& st) {
  switch (static_cast<TagCode>(code)) {
    case TagCode::End: return End{};
    case TagCode::ShowFrame: return ShowFrame{};
    case TagCode::SetBackgroundColor: return SetBackgroundColor{read_rgb(in)};
    case TagCode::DefineBitsLossless: return read_lossless(in, false, st);
    case TagCode::DefineBitsLossless2: return read_lossless(in, true, st);
    case TagCode::JpegTables: {
      // A file may carry only one JPEGTables, and DefineBits is accepted only after it.
      if (st.have_jpeg_tables) throw Error("a second JPEGTables");
      st.have_jpeg_tables = true;
      return JpegTables{in.rest()};
    }
    case TagCode::DefineBits: {
      if (!st.have_jpeg_tables) throw Error("no JPEGTables before it");
      DefineBits bits;
      bits.id = in.u16();
      bits.jpeg_data = in.rest();
      st.characters.define(bits.id, Kind::Bitmap);
      return bits;
    }
    case TagCode::DefineShape: return read_define_shape(in, st);
    case TagCode::PlaceObject2: return read_place_object_2(in, st);
    case TagCode::DefineSound: return read_define_sound(in, st);
    case TagCode::StartSound: {
      StartSound start;
      start.sound_id = in.u16();
      st.characters.require(start.sound_id, {Kind::Sound}, "StartSound");
      start.info = read_sound_info(in);
      return start;
    }
    case TagCode::DefineButton2: return read_define_button_2(in, st);
    case TagCode::DefineButtonSound: return read_define_button_sound(in, st);
    case TagCode::SoundStreamHead2: return read_sound_stream_head_2(in);
  }
  return UnknownTag{code, in.rest()};
}

Header read_header(BitReader& in, std::size_t file_size) {
  // The 8 bytes cover the signature, version and file length read before the rectangle.
  if (file_size < 8)
    throw Error("SWF header: a file of " + std::to_string(file_size) + " bytes is too short");
  const auto signature = in.bytes(3);
  const std::string sig(signature.begin(), signature.end());
  // Compressed signatures get their own message rather than the generic one.
  if (sig == "CWS" || sig == "ZWS") {
    throw Error("SWF header: compressed files (" + sig + ") are not supported");
  }
  if (sig != "FWS") throw Error("SWF header: not an SWF file (no \"FWS\" signature)");
  Header header;
  header.version = in.u8();
  header.file_length = in.u32();
  if (header.file_length != file_size) {
    throw Error("SWF header: the file length says " + std::to_string(header.file_length) +
                " bytes, but the file has " + std::to_string(file_size));
  }
  // Errors inside the frame rectangle and the two counts are re-raised with the header prefix.
  try {
    header.frame_size = read_rect(in);
    header.frame_rate = in.u16();
    header.frame_count = in.u16();
  } catch (const Error& e) {
    throw Error(std::string("SWF header: ") + e.what());
  }
  return header;
}

}  // namespace

Movie read(std::span<const std::uint8_t> file) {
  BitReader in(file);
  Movie movie;
  movie.header = read_header(in, file.size());
  ReadState state;
  std::size_t frames = 0;
  for (;;) {
    const std::size_t at = in.offset();
    if (in.remaining() == 0) throw Error("the file ends at " + hex(at) + " without an End tag");
    if (in.remaining() < 2) throw Error("tag header at " + hex(at) + ": data ends early");
    // The tag word holds the code in its top ten bits and the length in the low six; e.g. 0x0043
    // is code 1 with 3 bytes. A length of 0x3f means a 32-bit length follows.
    const std::uint16_t word = in.u16();
    const std::uint16_t code = word >> 6;
    std::uint32_t length = word & 0x3f;
    const std::string name = tag_name(code);
    if (length == 0x3f) {
      if (in.remaining() < 4) throw Error(name + " at " + hex(at) + ": long tag header cut short");
      length = in.u32();
    }
    // This check comes before the body is taken, so a tag's stated length never reaches past the
    // end of the file.
    if (length > in.remaining()) {
      throw Error(name + " at " + hex(at) + ": its length of " + count_of(length, "byte") +
                  " runs past the end of the file (" + std::to_string(in.remaining()) + " left)");
    }
    const std::size_t body_at = in.offset();
    // Each tag is parsed from a reader over just its own bytes, started at the body's file offset.
    BitReader body(in.bytes(length), body_at);
    try {
      movie.tags.push_back(read_tag(code, body, state));
      if (body.remaining() != 0) {
        throw Error(count_of(body.remaining(), "byte") + " left over after its fields, at " +
                    hex(body.offset()));
      }
    } catch (const Error& e) {
      throw Error(name + " at " + hex(at) + ": " + e.what());
    }
    // Frames are counted from ShowFrame tags, and the loop stops at the first End.
    if (std::holds_alternative<ShowFrame>(movie.tags.back())) ++frames;
    if (std::holds_alternative<End>(movie.tags.back())) break;
  }
  // The End tag must be the last bytes of the file.
  if (in.remaining() != 0) {
    throw Error("data after the End tag, at " + hex(in.offset()));
  }
  if (frames != movie.header.frame_count) {
    throw Error("SWF header: a frame count of " + std::to_string(movie.header.frame_count) +
                ", but the file has " + std::to_string(frames) + " ShowFrame tags");
  }
  return movie;
}

}  // namespace pelkin::swf
