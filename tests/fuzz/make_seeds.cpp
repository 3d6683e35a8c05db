// Writes the fuzzer's seed inputs into a folder: small valid movies that between them hold every
// kind of tag the reader knows, and a stored player state carrying the smallest of them. Each
// seed is read back before it is written, so every seed is a valid input.
//
//   pelkin_fuzz_seeds tests/fuzz/seeds

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <stdexcept>
#include <vector>

#include <zlib.h>

#include "formats/player_state.h"
#include "formats/swf/read.h"
#include "formats/swf/write.h"

namespace {

using namespace pelkin;
using Bytes = std::vector<std::uint8_t>;

swf::Header header(std::uint16_t frames) {
  swf::Header h;
  h.version = 5;
  h.frame_size = swf::Rect{0, 400, 0, 300};
  h.frame_rate = 12 << 8;
  h.frame_count = frames;
  return h;
}

swf::DefineShape square(std::uint16_t id) {
  swf::DefineShape shape;
  shape.id = id;
  shape.bounds = swf::Rect{0, 200, 0, 200};
  shape.fill_styles = {swf::SolidFill{swf::Rgb{0x20, 0x80, 0x30}}};
  shape.line_styles = {swf::LineStyle{20, swf::Rgb{0, 0, 0}}};
  swf::StyleChange start;
  start.move_to = swf::Point{0, 0};
  start.fill_style1 = 1;
  start.line_style = 1;
  shape.records = {start, swf::StraightEdge{200, 0}, swf::CurvedEdge{50, 100, -50, 100},
                   swf::StraightEdge{-200, 0}, swf::StraightEdge{0, -200}};
  return shape;
}

// One frame: a background and a placed square.
swf::Movie tiny_movie() {
  swf::Movie m;
  m.header = header(1);
  swf::PlaceObject2 place;
  place.character_id = 1;
  place.matrix = swf::Matrix::translate(100, 50);
  m.tags = {swf::SetBackgroundColor{swf::Rgb{0xFF, 0xFF, 0xFF}}, square(1), place, swf::ShowFrame{},
            swf::End{}};
  return m;
}

// A button with a sound on press, a moved and recoloured instance, an event sound and a sound
// stream header, over two frames.
swf::Movie button_movie() {
  swf::Movie m;
  m.header = header(2);

  swf::DefineSound sound;
  sound.id = 2;
  sound.format = swf::SoundFormat::RawLittleEndian;
  sound.rate_code = 1;
  sound.is_16_bit = false;
  sound.sample_count = 4;
  sound.data = {0x80, 0x90, 0x70, 0x80};

  swf::DefineButton2 button;
  button.id = 3;
  swf::ButtonRecord up;
  up.states = swf::ButtonStates{true, true, false, true};
  up.character_id = 1;
  swf::ButtonRecord down = up;
  down.states = swf::ButtonStates{false, false, true, false};
  down.matrix = swf::Matrix::scale(1.5, 0.5);
  button.records = {up, down};

  swf::DefineButtonSound sounds;
  sounds.button_id = 3;
  swf::SoundInfo press;
  press.loop_count = 2;
  press.envelope = std::vector<swf::EnvelopePoint>{{0, 32768, 0}, {1000, 0, 32768}};
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::Press)] = swf::ButtonSound{2, press};

  swf::PlaceObject2 place;
  place.character_id = 3;
  place.name = "start";
  place.matrix = swf::Matrix{0.5, 0.25, -0.25, 0.5, 40, 60};
  swf::PlaceObject2 move;
  move.move = true;
  swf::ColorTransform tint;
  tint.has_mult = tint.has_add = true;
  tint.r_mult = 128;
  tint.a_add = -20;
  move.color_transform = tint;
  move.ratio = 3;

  swf::SoundStreamHead2 stream;
  stream.latency_seek = 0;

  m.tags = {stream, square(1), sound, button, sounds, place, swf::StartSound{2, {}}, swf::ShowFrame{},
            move, swf::ShowFrame{}, swf::UnknownTag{777, {1, 2, 3}}, swf::End{}};
  return m;
}

// A 2 by 2 bitmap (format 5, zlib-compressed) used as a clipped fill.
swf::Movie bitmap_movie() {
  swf::Movie m;
  m.header = header(1);
  swf::DefineBitsLossless bits;
  bits.id = 1;
  bits.format = 5;
  bits.width = bits.height = 2;
  const Bytes pixels = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00,   // XRGB red, green
                        0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // blue, white
  uLongf size = compressBound(pixels.size());
  bits.zlib_data.resize(size);
  if (compress(bits.zlib_data.data(), &size, pixels.data(), pixels.size()) != Z_OK) {
    throw std::runtime_error("zlib cannot compress the bitmap");
  }
  bits.zlib_data.resize(size);

  swf::DefineShape shape;
  shape.id = 2;
  shape.bounds = swf::Rect{0, 40, 0, 40};
  shape.fill_styles = {swf::BitmapFill{1, swf::Matrix::scale(20, 20), false, false}};
  swf::StyleChange start;
  start.move_to = swf::Point{0, 0};
  start.fill_style0 = 1;
  shape.records = {start, swf::StraightEdge{40, 0}, swf::StraightEdge{0, 40}, swf::StraightEdge{-40, 0},
                   swf::StraightEdge{0, -40}};
  swf::PlaceObject2 place;
  place.character_id = 2;
  place.clip_depth = 2;
  m.tags = {bits, shape, place, swf::JpegTables{{0xFF, 0xD8, 0xFF, 0xD9}},
            swf::DefineBits{3, {0xFF, 0xD8, 0xFF, 0xD9}}, swf::ShowFrame{}, swf::End{}};
  return m;
}

void save(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

Bytes checked_movie(const swf::Movie& movie) {
  Bytes bytes = swf::write(movie);
  swf::read(bytes);  // throws if the seed is not a valid movie
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const Bytes tiny = checked_movie(tiny_movie());
    save(dir / "tiny.swf", tiny);
    save(dir / "button.swf", checked_movie(button_movie()));
    save(dir / "bitmap.swf", checked_movie(bitmap_movie()));

    formats::PlayerState state;
    state.movie = tiny;
    state.extent_cx = formats::twips_to_himetric(975);
    state.extent_cy = formats::twips_to_himetric(495);
    state.movie_url = state.src = "开始.swf";
    state.play = false;
    state.bgcolor = "000002";
    const Bytes blob = formats::encode_player_state(state);
    formats::decode_player_state(blob);
    save(dir / "tiny_state.bin", blob);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
