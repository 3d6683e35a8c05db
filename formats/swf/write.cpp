/*
 * Serialises a swf::Movie into the bytes of an uncompressed SWF file. write emits the header with
 * a length placeholder, then hands each tag to append_tag. append_tag writes the body into its own
 * BitWriter so that the length is known before it picks a two- or six-byte tag header. write_body
 * dispatches on the Tag variant to the per-tag writers here and to the record writers, and
 * tag_code maps the same variant to its code. An Error raised inside a body is rethrown with the
 * tag's name and its byte offset.
 */
#include "formats/swf/write.h"

#include "formats/swf/bit_writer.h"
#include "formats/swf/records.h"

namespace pelkin::swf {
namespace {

// Lets several lambdas act as one visitor: every lambda's call operator is in scope, so overload
// resolution picks the one whose parameter matches the variant's alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void write_lossless(BitWriter& out, const DefineBitsLossless& bits) {
  out.u16(bits.id);
  out.u8(bits.format);
  out.u16(bits.width);
  out.u16(bits.height);
  // Only format 3 carries a table-size byte, stored as size minus 1, so 1 to 256 entries map to 0
  // to 255.
  if (bits.format == 3) {
    if (bits.color_table_size < 1 || bits.color_table_size > 256) {
      throw Error("colour table of " + std::to_string(bits.color_table_size) + " entries (1 to 256 fit)");
    }
    out.u8(static_cast<std::uint8_t>(bits.color_table_size - 1));
  }
  out.bytes(bits.zlib_data);
}

void write_place_object_2(BitWriter& out, const PlaceObject2& place) {
  // With neither flag set the record would change nothing, so it is refused before any byte is
  // written.
  if (!place.move && !place.character_id) throw Error("neither a move nor a character to place");
  // Each optional field sets one flag bit, and the fields after the depth follow in the order of
  // their bits, from 0x02 upward.
  std::uint8_t flags = 0;
  if (place.move) flags |= 0x01;
  if (place.character_id) flags |= 0x02;
  if (place.matrix) flags |= 0x04;
  if (place.color_transform) flags |= 0x08;
  if (place.ratio) flags |= 0x10;
  if (place.name) flags |= 0x20;
  if (place.clip_depth) flags |= 0x40;
  out.u8(flags);
  out.u16(place.depth);
  if (place.character_id) out.u16(*place.character_id);
  if (place.matrix) write_matrix(out, *place.matrix);
  if (place.color_transform) write_color_transform(out, *place.color_transform);
  if (place.ratio) out.u16(*place.ratio);
  if (place.name) out.string(*place.name);
  if (place.clip_depth) out.u16(*place.clip_depth);
}

std::uint8_t sound_bits(SoundFormat format, std::uint8_t rate, bool is_16_bit, bool stereo) {
  // The rate code has a 2-bit field, hence the limit of 3.
  if (rate > 3) throw Error("sound rate code " + std::to_string(rate) + " (0 to 3 fit)");
  // Packs the format into the top four bits, the rate into bits 2 and 3, then the size and channel
  // bits: format 2, rate 3, 16-bit stereo gives 0x20 | 0x0c | 2 | 1 = 0x2f.
  return static_cast<std::uint8_t>((static_cast<unsigned>(format) << 4) | (rate << 2) | (is_16_bit ? 2 : 0) |
                                   (stereo ? 1 : 0));
}

void write_button_2(BitWriter& out, const DefineButton2& button) {
  if (button.records.empty()) throw Error("button without records");
  out.u16(button.id);
  out.u8(button.track_as_menu ? 1 : 0);
  // Records go to a separate writer so that their size is known before the action offset, which
  // precedes them, is written.
  BitWriter records;
  for (const auto& r : button.records) {
    const std::uint8_t flags =
        static_cast<std::uint8_t>((r.states.up ? 0x01 : 0) | (r.states.over ? 0x02 : 0) |
                                  (r.states.down ? 0x04 : 0) | (r.states.hit_test ? 0x08 : 0));
    if (flags == 0) throw Error("button record in no state (it would read as the end of the records)");
    records.u8(flags);
    records.u16(r.character_id);
    records.u16(r.depth);
    write_matrix(records, r.matrix);
    write_color_transform(records, r.color_transform);
  }
  records.u8(0);
  // The offset counts from its own field to the first action; 0 means no actions.
  const std::size_t offset = button.actions.empty() ? 0 : 2 + records.size();
  if (offset > 0xffff) throw Error("button records too long for the action offset");
  // With 20 bytes of records, end byte included, the offset is 22: two for the field itself plus
  // the records.
  out.u16(static_cast<std::uint16_t>(offset));
  out.bytes(records.data());
  out.bytes(button.actions);
}

void write_button_sound(BitWriter& out, const DefineButtonSound& sounds) {
  out.u16(sounds.button_id);
  for (const auto& slot : sounds.slots) {
    // An empty slot is a bare sound id of 0 with no SOUNDINFO, which is why a filled slot with id
    // 0 is refused below.
    if (!slot) {
      out.u16(0);
      continue;
    }
    if (slot->sound_id == 0) throw Error("button sound slot with sound id 0");
    out.u16(slot->sound_id);
    write_sound_info(out, slot->info);
  }
}

void write_stream_head_2(BitWriter& out, const SoundStreamHead2& head) {
  // The playback byte goes through sound_bits too, with SoundFormat::RawNativeEndian in its format
  // bits, so both rate codes get the same range check.
  out.u8(sound_bits(SoundFormat::RawNativeEndian, head.playback_rate_code, head.playback_16_bit,
                    head.playback_stereo));
  out.u8(sound_bits(head.compression, head.stream_rate_code, head.stream_16_bit, head.stream_stereo));
  out.u16(head.sample_count);
  if (head.latency_seek) out.i16(*head.latency_seek);
}

void write_body(BitWriter& out, const Tag& tag) {
  // std::visit needs a lambda for every Tag alternative, so a new alternative fails to compile
  // here until it has a writer.
  std::visit(Overloaded{
                 [&](const SetBackgroundColor& t) { write_rgb(out, t.color); },
                 [&](const DefineBitsLossless& t) { write_lossless(out, t); },
                 [&](const JpegTables& t) { out.bytes(t.data); },
                 [&](const DefineBits& t) {
                   out.u16(t.id);
                   out.bytes(t.jpeg_data);
                 },
                 [&](const DefineShape& t) {
                   out.u16(t.id);
                   write_shape_body(out, t);
                 },
                 [&](const PlaceObject2& t) { write_place_object_2(out, t); },
                 [&](const ShowFrame&) {},
                 [&](const End&) {},
                 [&](const DefineSound& t) {
                   out.u16(t.id);
                   out.u8(sound_bits(t.format, t.rate_code, t.is_16_bit, t.is_stereo));
                   out.u32(t.sample_count);
                   out.bytes(t.data);
                 },
                 [&](const StartSound& t) {
                   out.u16(t.sound_id);
                   write_sound_info(out, t.info);
                 },
                 [&](const DefineButton2& t) { write_button_2(out, t); },
                 [&](const DefineButtonSound& t) { write_button_sound(out, t); },
                 [&](const SoundStreamHead2& t) { write_stream_head_2(out, t); },
                 [&](const UnknownTag& t) { out.bytes(t.body); },
             },
             tag);
}

// Bitmap and stream-block tags must have the long header whatever their length.
bool needs_long_header(std::uint16_t code) {
  // Codes not listed get the long header only when append_tag finds a body of 63 bytes or more.
  switch (code) {
    case 6: case 19: case 20: case 21: case 35: case 36: case 90: return true;
    default: return false;
  }
}

void append_tag(BitWriter& out, const Tag& tag) {
  // UnknownTag supplies its own stored code, so the 10-bit limit is checked here rather than
  // assumed.
  const std::uint16_t code = tag_code(tag);
  BitWriter body;
  try {
    if (code > 0x3ff) throw Error("tag code " + std::to_string(code) + " does not fit 10 bits");
    write_body(body, tag);
  } catch (const Error& e) {
    // out.size() is where this tag's header will start: the file offset inside write, and 0 inside
    // write_tag.
    throw Error(tag_name(code) + " at " + hex(out.size()) + ": " + e.what());
  }
  const std::size_t length = body.size();
  if (length > 0xffffffffu) throw Error(tag_name(code) + ": body too long");
  // The 6-bit length field reserves 0x3f to mean that a 32-bit length follows, so the short form
  // holds bodies of 0 to 62 bytes.
  if (length >= 0x3f || needs_long_header(code)) {
    out.u16(static_cast<std::uint16_t>((code << 6) | 0x3f));
    out.u32(static_cast<std::uint32_t>(length));
  } else {
    // For example, code 9 with a 3-byte body gives (9 << 6) | 3 = 0x0243.
    out.u16(static_cast<std::uint16_t>((code << 6) | length));
  }
  out.bytes(body.data());
}

}  // namespace

std::uint16_t tag_code(const Tag& tag) {
  auto code = [](TagCode c) { return static_cast<std::uint16_t>(c); };
  return std::visit(
      Overloaded{
          [&](const SetBackgroundColor&) { return code(TagCode::SetBackgroundColor); },
          [&](const DefineBitsLossless& t) {
            // has_alpha alone chooses between the two lossless codes.
            return code(t.has_alpha ? TagCode::DefineBitsLossless2 : TagCode::DefineBitsLossless);
          },
          [&](const JpegTables&) { return code(TagCode::JpegTables); },
          [&](const DefineBits&) { return code(TagCode::DefineBits); },
          [&](const DefineShape&) { return code(TagCode::DefineShape); },
          [&](const PlaceObject2&) { return code(TagCode::PlaceObject2); },
          [&](const ShowFrame&) { return code(TagCode::ShowFrame); },
          [&](const End&) { return code(TagCode::End); },
          [&](const DefineSound&) { return code(TagCode::DefineSound); },
          [&](const StartSound&) { return code(TagCode::StartSound); },
          [&](const DefineButton2&) { return code(TagCode::DefineButton2); },
          [&](const DefineButtonSound&) { return code(TagCode::DefineButtonSound); },
          [&](const SoundStreamHead2&) { return code(TagCode::SoundStreamHead2); },
          [&](const UnknownTag& t) { return t.code; },
      },
      tag);
}

std::vector<std::uint8_t> write_tag(const Tag& tag) {
  BitWriter out;
  append_tag(out, tag);
  return out.take();
}

std::vector<std::uint8_t> write(const Movie& movie) {
  BitWriter out;
  // F, W, S is the signature of an uncompressed file; the version byte follows.
  out.u8('F');
  out.u8('W');
  out.u8('S');
  out.u8(movie.header.version);
  out.u32(0);  // file length, filled in below
  try {
    write_rect(out, movie.header.frame_size);
  } catch (const Error& e) {
    // The stage rectangle is the only header field that can fail, and its error is labelled as
    // coming from the header.
    throw Error(std::string("SWF header: ") + e.what());
  }
  out.u16(movie.header.frame_rate);
  out.u16(movie.header.frame_count);
  for (const auto& tag : movie.tags) append_tag(out, tag);
  std::vector<std::uint8_t> bytes = out.take();
  // The length field is 32 bits and counts the whole file, header included.
  if (bytes.size() > 0xffffffffu) throw Error("SWF file longer than 4 GB");
  const auto length = static_cast<std::uint32_t>(bytes.size());
  // Writes the length least significant byte first into bytes 4 to 7, the placeholder that follows
  // the signature and version.
  for (int i = 0; i < 4; ++i)
    bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  return bytes;
}

}  // namespace pelkin::swf
