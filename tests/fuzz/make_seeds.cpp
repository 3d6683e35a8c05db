// Writes the seed inputs of the fuzz targets, one folder for each:
//   movie/  the program's movies (the song cut to its first MP3 frames), small made movies that
//           between them hold every kind of tag the reader knows and every kind of picture the
//           player draws, stored states, and a movie followed by a script of settings and events
//   bmp/    the program's pictures, each cut to a small piece of its middle
//   ico/    the program's icons
//   jpeg/   the JPEG tables and images of the program's movies
//   mp3/    the MP3 sound data of the program's movies (the song's first frames)
// and, in each, the good and the malformed inputs of the readers' unit tests (tests/formats/*_cases.h).
// Every seed made here but the malformed ones is read back before it is written, so that it is valid.
//
//   pelkin_fuzz_seeds <folder>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "formats/bmp.h"
#include "formats/ico.h"
#include "formats/player_state.h"
#include "formats/swf/read.h"
#include "formats/swf/write.h"
#include "media/embedded.h"
#include "player/movie.h"
#include "tests/formats/bmp_cases.h"
#include "tests/formats/ico_cases.h"
#include "tests/formats/jpeg_cases.h"
#include "tests/formats/mp3_cases.h"
#include "tests/formats/player_state_cases.h"
#include "tests/formats/swf_cases.h"

namespace {

using namespace pelkin;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Sounds longer than this are cut to their first kSeedFrames MP3 frames.
constexpr std::size_t kLongSound = 8 * 1024;
constexpr int kSeedFrames = 6;
// Pictures are cut to at most this many pixels each way.
constexpr int kPieceWidth = 24;
constexpr int kPieceHeight = 16;

void save(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The movie's file; throws if the player cannot play it.
Bytes checked_movie(const swf::Movie& movie) {
  Bytes bytes = swf::write(movie);
  player::Movie(swf::read(bytes), "seed");
  return bytes;
}

// ---- Movies made here ---------------------------------------------------------------------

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

// A button with sounds on roll-over and press and an action list, a moved and recoloured
// instance, an event sound and a sound stream header, over two frames.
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

  button.actions = {0x00};  // an action list of only its end

  swf::DefineSound stereo;
  stereo.id = 4;
  stereo.format = swf::SoundFormat::RawNativeEndian;
  stereo.rate_code = 2;
  stereo.is_16_bit = true;
  stereo.is_stereo = true;
  stereo.sample_count = 2;
  stereo.data = {0x00, 0x10, 0x00, 0xF0, 0x34, 0x12, 0xCC, 0xED};

  swf::DefineButtonSound sounds;
  sounds.button_id = 3;
  swf::SoundInfo press;
  press.loop_count = 2;
  press.envelope = std::vector<swf::EnvelopePoint>{{0, 32768, 0}, {1000, 0, 32768}};
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::Press)] = swf::ButtonSound{2, press};
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::RollOver)] = swf::ButtonSound{4, {}};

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

  m.tags = {stream, square(1), sound, stereo, button, sounds, place, swf::StartSound{2, {}}, swf::ShowFrame{},
            move, swf::ShowFrame{}, swf::UnknownTag{777, {1, 2, 3}}, swf::End{}};
  return m;
}

Bytes zlib(const Bytes& data) {
  uLongf size = compressBound(data.size());
  Bytes out(size);
  if (compress(out.data(), &size, data.data(), data.size()) != Z_OK) {
    throw std::runtime_error("zlib cannot compress a picture");
  }
  out.resize(size);
  return out;
}

swf::DefineBitsLossless lossless(std::uint16_t id, std::uint8_t format, bool alpha, std::uint16_t table_size,
                                 const Bytes& data) {
  swf::DefineBitsLossless bits;
  bits.id = id;
  bits.has_alpha = alpha;
  bits.format = format;
  bits.width = bits.height = 2;
  bits.color_table_size = table_size;
  bits.zlib_data = zlib(data);
  return bits;
}

// A 40 by 40 twip square filled with a picture, a picture pixel to 20 twips.
swf::DefineShape picture_square(std::uint16_t id, std::uint16_t bitmap_id, bool repeating, bool smoothed) {
  swf::DefineShape shape;
  shape.id = id;
  shape.bounds = swf::Rect{0, 40, 0, 40};
  shape.fill_styles = {swf::BitmapFill{bitmap_id, swf::Matrix::scale(20, 20), repeating, smoothed}};
  swf::StyleChange start;
  start.move_to = swf::Point{0, 0};
  start.fill_style0 = 1;
  shape.records = {start, swf::StraightEdge{40, 0}, swf::StraightEdge{0, 40}, swf::StraightEdge{-40, 0},
                   swf::StraightEdge{0, -40}};
  return shape;
}

// Pictures of every kind a movie may hold, each a 2 by 2 picture filling a square: 32-bit XRGB,
// 15-bit RGB, colour-mapped with alpha, and a JPEG with the movie's tables; one square is also
// placed as a clip layer, one is tinted, one turned.
swf::Movie pictures_movie() {
  swf::Movie m;
  m.header = header(1);
  const auto xrgb = lossless(1, 5, false, 0,
                             {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00,     // red, green
                              0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});   // blue, white
  const auto rgb15 = lossless(3, 4, false, 0, {0x7C, 0x00, 0x03, 0xE0,    // red, green
                                                0x00, 0x1F, 0x7F, 0xFF});  // blue, white
  const auto mapped = lossless(5, 3, true, 2, {0x80, 0x00, 0x00, 0x80, 0x00, 0x40, 0x00, 0xFF,  // RGBA table
                                               0, 1, 0, 0, 1, 0, 0, 0});  // rows of two indexes, padded
  const formats::cases::Encoded jpeg = formats::cases::encode_test_picture();

  swf::PlaceObject2 clip;
  clip.depth = 1;
  clip.character_id = 2;
  clip.clip_depth = 2;
  swf::PlaceObject2 first;
  first.depth = 5;
  first.character_id = 2;
  first.matrix = swf::Matrix::translate(120, 0);
  swf::PlaceObject2 plain;
  plain.depth = 2;
  plain.character_id = 4;
  plain.matrix = swf::Matrix::translate(60, 0);
  swf::PlaceObject2 tinted;
  tinted.depth = 3;
  tinted.character_id = 6;
  tinted.matrix = swf::Matrix::translate(0, 60);
  swf::ColorTransform tint;
  tint.has_mult = tint.has_add = true;
  tint.g_mult = 64;
  tint.a_mult = 200;
  tint.r_add = 30;
  tinted.color_transform = tint;
  swf::PlaceObject2 turned;
  turned.depth = 4;
  turned.character_id = 8;
  turned.matrix = swf::Matrix{0.5, 0.5, -0.5, 0.5, 120, 60};
  m.tags = {xrgb, picture_square(2, 1, false, false), rgb15, picture_square(4, 3, true, false), mapped,
            picture_square(6, 5, false, true), swf::JpegTables{jpeg.tables}, swf::DefineBits{7, jpeg.image},
            picture_square(8, 7, true, true), clip, plain, tinted, turned, first, swf::ShowFrame{}, swf::End{}};
  return m;
}

// ---- The program's media ------------------------------------------------------------------

std::span<const std::uint8_t> bytes_of(const media::EmbeddedFile& f) {
  return {reinterpret_cast<const std::uint8_t*>(f.bytes.begin),
          static_cast<std::size_t>(f.bytes.end - f.bytes.begin)};
}

std::string stem(std::string_view file_name) { return std::string(file_name.substr(0, file_name.rfind('.'))); }

// The length and samples (per channel) of the MPEG audio Layer III frame at `at`; {0, 0} when no
// frame header is there.
struct FrameSize {
  std::size_t bytes = 0;
  std::uint32_t samples = 0;
};
FrameSize mp3_frame_at(std::span<const std::uint8_t> data, std::size_t at) {
  if (at + 4 > data.size() || data[at] != 0xFF || (data[at + 1] & 0xE0) != 0xE0) return {};
  const int version = data[at + 1] >> 3 & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int layer = data[at + 1] >> 1 & 3;    // 1: Layer III
  const int bitrate_index = data[at + 2] >> 4;
  const int rate_index = data[at + 2] >> 2 & 3;
  const int padding = data[at + 2] >> 1 & 1;
  if (version == 1 || layer != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return {};
  static constexpr int kMpeg1Kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr int kMpeg2Kbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static constexpr int kMpeg1Rates[] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int rate = kMpeg1Rates[rate_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrate_index];
  return {static_cast<std::size_t>((mpeg1 ? 144000 : 72000) * kbps / rate + padding), mpeg1 ? 1152u : 576u};
}

// Cuts a long MP3 sound to its first frames; true when it was cut.
bool cut_long_sound(swf::DefineSound& sound) {
  if (sound.format != swf::SoundFormat::Mp3 || sound.data.size() <= kLongSound) return false;
  const std::span<const std::uint8_t> frames(sound.data.data() + 2, sound.data.size() - 2);
  std::size_t end = 0;
  std::uint32_t samples = 0;
  for (int n = 0; n < kSeedFrames; ++n) {
    const FrameSize frame = mp3_frame_at(frames, end);
    if (frame.bytes == 0 || end + frame.bytes > frames.size()) break;
    end += frame.bytes;
    samples += frame.samples;
  }
  if (end == 0) throw std::runtime_error("DefineSound " + std::to_string(sound.id) + ": no MP3 frame to keep");
  sound.data.resize(2 + end);
  sound.sample_count = samples;
  return true;
}

Bytes with_u16_length(const Bytes& first, const Bytes& second) {
  Bytes out = {static_cast<std::uint8_t>(first.size()), static_cast<std::uint8_t>(first.size() >> 8)};
  out.insert(out.end(), first.begin(), first.end());
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

// The movie (its long sounds cut), and its JPEG pictures and MP3 sounds on their own.
void movie_seeds(const fs::path& dir, const std::string& name, std::span<const std::uint8_t> file) {
  swf::Movie movie = swf::read(file);
  bool cut = false;
  Bytes tables;
  for (swf::Tag& tag : movie.tags) {
    if (auto* t = std::get_if<swf::JpegTables>(&tag)) tables = t->data;
    if (auto* bits = std::get_if<swf::DefineBits>(&tag)) {
      save(dir / "jpeg" / (name + "_" + std::to_string(bits->id) + ".bin"),
           with_u16_length(tables, bits->jpeg_data));
    }
    if (auto* sound = std::get_if<swf::DefineSound>(&tag)) {
      cut |= cut_long_sound(*sound);
      if (sound->format == swf::SoundFormat::Mp3) {
        save(dir / "mp3" / (name + "_" + std::to_string(sound->id) + ".bin"), sound->data);
      }
    }
  }
  if (cut) {
    save(dir / "movie" / (name + "_cut.swf"), checked_movie(movie));
  } else {
    save(dir / "movie" / (name + ".swf"), file);
  }
}

// A piece from the middle of the picture, with its colour table and resolution.
void picture_seed(const fs::path& dir, const std::string& name, std::span<const std::uint8_t> file) {
  const formats::Bitmap whole = formats::read_bmp(file);
  formats::Bitmap piece = whole;
  piece.width = std::min(whole.width, kPieceWidth);
  piece.height = std::min(whole.height, kPieceHeight);
  piece.pixels.clear();
  const int left = (whole.width - piece.width) / 2;
  const int top = (whole.height - piece.height) / 2;
  for (int y = 0; y < piece.height; ++y) {
    for (int x = 0; x < piece.width; ++x) piece.pixels.push_back(whole.at(left + x, top + y));
  }
  const Bytes bytes = formats::write_bmp(piece);
  formats::read_bmp(bytes);
  save(dir / "bmp" / (name + ".bmp"), bytes);
}

void media_seeds(const fs::path& dir) {
  for (const media::EmbeddedFile& f : media::embedded_files()) {
    const std::string name = stem(f.file_name);
    const std::span<const std::uint8_t> bytes = bytes_of(f);
    if (f.file_name.ends_with(".swf")) movie_seeds(dir, name, bytes);
    if (f.file_name.ends_with(".bmp")) picture_seed(dir, name, bytes);
    if (f.file_name.ends_with(".ico")) {
      formats::read_ico(bytes);
      save(dir / "ico" / f.file_name, bytes);
    }
  }
}

std::span<const std::uint8_t> embedded(std::string_view file_name) {
  for (const media::EmbeddedFile& f : media::embedded_files()) {
    if (f.file_name == file_name) return bytes_of(f);
  }
  throw std::runtime_error("no embedded " + std::string(file_name));
}

// ---- Players ------------------------------------------------------------------------------

Bytes state_seed(std::span<const std::uint8_t> movie, const formats::PlayerState& settings) {
  formats::PlayerState state = settings;
  state.movie.assign(movie.begin(), movie.end());
  const Bytes blob = formats::encode_player_state(state);
  formats::decode_player_state(blob);
  return blob;
}

// The start button's movie followed by a script: exact fit aligned to the top left, smooth
// edges and pictures, playing once over a background of its own; then the pointer comes over the
// button, is pressed and released there, leaves, and the clock runs on over the frames.
Bytes scripted_button() {
  const std::span<const std::uint8_t> movie = embedded("start_button.swf");
  Bytes out(movie.begin(), movie.end());
  const Bytes script = {
      0x02 | 0x04 | 0x10 | 0x40,  // exact fit, left, top, smooth edges
      0x01 | 0x04 | 0x10, 0x33, 0x66, 0x99,  // playing once, background 336699, pictures always smooth
      0, 128, 128,  1, 128, 128,  2, 128, 128,  0, 0, 0,  3, 0, 0,  // move, press, release, away, leave
      4, 7, 0,  8, 100, 30,  5, 200, 200,  6, 0, 0,  6, 1, 0,  7, 0, 0,  7, 1, 0,  9, 0, 0,
  };
  out.insert(out.end(), script.begin(), script.end());
  return out;
}

void player_seeds(const fs::path& dir, const Bytes& tiny) {
  formats::PlayerState as_stored;
  as_stored.extent_cx = formats::twips_to_himetric(975);
  as_stored.extent_cy = formats::twips_to_himetric(495);
  as_stored.movie_url = as_stored.src = "开始.swf";
  as_stored.play = false;
  as_stored.bgcolor = "000002";
  save(dir / "movie" / "tiny_state.bin", state_seed(tiny, as_stored));

  formats::PlayerState other;
  other.scale = "NoBorder";
  other.salign = "BR";
  other.quality = "Low";
  other.loop = false;
  save(dir / "movie" / "start_button_state.bin", state_seed(embedded("start_button.swf"), other));

  save(dir / "movie" / "start_button_scripted.bin", scripted_button());
}

// ---- The unit tests' inputs --------------------------------------------------------------

// "index past table" -> "index_past_table"
std::string file_name(std::string_view name, std::string_view extension) {
  std::string out(name);
  for (char& c : out) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return out + std::string(extension);
}

// The sound data of a DefineSound: SeekSamples, then the frames.
Bytes sound_data(std::int16_t seek, const Bytes& frames) {
  Bytes out = {static_cast<std::uint8_t>(seek), static_cast<std::uint8_t>(seek >> 8)};
  out.insert(out.end(), frames.begin(), frames.end());
  return out;
}

void test_seeds(const fs::path& dir) {
  save(dir / "bmp" / "top_down_32_bit.bmp", formats::cases::top_down_32_bit_file());
  for (const auto& c : formats::cases::bad_bmp_files()) {
    save(dir / "bmp" / file_name("bad " + c.name, ".bmp"), c.bytes);
  }

  save(dir / "ico" / "good_icon.ico", formats::cases::good_icon());
  for (const auto& c : formats::cases::bad_ico_files()) {
    save(dir / "ico" / file_name("bad " + c.name, ".ico"), c.bytes);
  }

  const formats::cases::Encoded encoded = formats::cases::encode_test_picture();
  for (const auto& c : formats::cases::good_jpeg_streams(encoded)) {
    save(dir / "jpeg" / file_name(c.name, ".bin"), with_u16_length(c.tables, c.image));
  }
  for (const auto& c : formats::cases::bad_jpeg_streams(encoded)) {
    save(dir / "jpeg" / file_name(std::string("bad ") + c.name, ".bin"), with_u16_length(c.tables, c.image));
  }

  save(dir / "mp3" / "mono_tone.bin", sound_data(0, formats::cases::kMonoTone));
  save(dir / "mp3" / "stereo_left_tone.bin", sound_data(576, formats::cases::kStereoLeftTone));
  save(dir / "mp3" / "silence.bin", sound_data(-1, formats::cases::silent_frames(2)));
  for (const auto& c : formats::cases::bad_mp3_data()) {
    save(dir / "mp3" / file_name(std::string("bad ") + c.name, ".bin"), sound_data(0, c.data));
  }

  for (const auto& c : formats::cases::bad_player_states()) {
    save(dir / "movie" / file_name("bad state " + c.name, ".bin"), c.bytes);
  }
  for (const auto& c : swf::test::bad_files()) {
    save(dir / "movie" / file_name(std::string("bad ") + c.name, ".swf"), c.file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  try {
    const fs::path dir = argv[1];
    for (const char* target : {"movie", "bmp", "ico", "jpeg", "mp3"}) fs::remove_all(dir / target);
    const Bytes tiny = checked_movie(tiny_movie());
    save(dir / "movie" / "tiny.swf", tiny);
    save(dir / "movie" / "button.swf", checked_movie(button_movie()));
    save(dir / "movie" / "pictures.swf", checked_movie(pictures_movie()));
    player_seeds(dir, tiny);
    media_seeds(dir);
    test_seeds(dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
