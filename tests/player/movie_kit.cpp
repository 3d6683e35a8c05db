/*
 * Builds the small SWF movies, fills and sounds that the player tests use, and the probes that
 * check the results. Palette pictures are zlib-packed; rectangles, fills, placements and a silent
 * MP3 sound become tags that MovieBuilder gathers and writes with swf::write. stored_state wraps
 * those bytes in an encoded player state, and make_test_player builds a player from it through
 * make_player. Canvas paints that player onto a Cairo ARGB32 surface and reads pixels back
 * un-premultiplied, so tests compare plain colours with near.
 */
#include "tests/player/movie_kit.h"

#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "formats/swf/write.h"
#include "player/player.h"
#include "tests/formats/jpeg_cases.h"

namespace pelkin::player::testing {

std::string to_string(const Colour& c) {
  return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

swf::DefineBitsLossless picture(std::uint16_t id, int width, int height, const std::vector<Colour>& palette,
                                const std::vector<std::uint8_t>& indices) {
  // One non-opaque entry makes the whole table premultiplied and four bytes per entry; otherwise
  // each entry stays as three plain bytes.
  bool alpha = false;
  for (const Colour& c : palette) alpha |= c.a != 255;
  Bytes raw;
  for (const Colour& c : palette) {
    // Premultiply with rounding, for example r 255 at alpha 128 gives (32640 + 127) / 255 = 128.
    const auto pre = [&](int v) { return static_cast<std::uint8_t>(alpha ? (v * c.a + 127) / 255 : v); };
    raw.push_back(pre(c.r));
    raw.push_back(pre(c.g));
    raw.push_back(pre(c.b));
    if (alpha) raw.push_back(static_cast<std::uint8_t>(c.a));
  }
  // Each row is padded to a multiple of 4 bytes with index 0, for example width 3 gives 4 and
  // width 8 stays 8; indices.at throws if the index list holds fewer than width times height
  // entries.
  const int row = (width + 3) & ~3;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < row; ++x) raw.push_back(x < width ? indices.at(std::size_t(y) * width + x) : 0);
  }
  // compressBound gives the worst-case size; the buffer is cut to the real length once compress
  // reports it.
  uLongf size = compressBound(raw.size());
  Bytes packed(size);
  if (compress(packed.data(), &size, raw.data(), raw.size()) != Z_OK) throw std::runtime_error("zlib");
  packed.resize(size);

  swf::DefineBitsLossless out;
  out.id = id;
  out.has_alpha = alpha;
  // Format 3 marks 8-bit colour-mapped pixel data.
  out.format = 3;
  out.width = static_cast<std::uint16_t>(width);
  out.height = static_cast<std::uint16_t>(height);
  out.color_table_size = static_cast<std::uint16_t>(palette.size());
  out.zlib_data = std::move(packed);
  return out;
}

swf::DefineShape rectangle(std::uint16_t id, swf::Twips x, swf::Twips y, swf::Twips w, swf::Twips h,
                           swf::FillStyle style, bool left_side) {
  swf::DefineShape shape;
  shape.id = id;
  // Bounds are xmin, xmax, ymin, ymax, the same order as the header's frame_size.
  shape.bounds = {x, x + w, y, y + h};
  shape.fill_styles = {std::move(style)};
  swf::StyleChange start;
  start.move_to = swf::Point{x, y};
  // With y growing downward, going down first and then right traces the outline anticlockwise on
  // screen, so the inside lies on the left and takes fill_style0.
  if (left_side) {
    start.fill_style0 = 1;
    shape.records = {start, swf::StraightEdge{0, h}, swf::StraightEdge{w, 0}, swf::StraightEdge{0, -h},
                     swf::StraightEdge{-w, 0}};
  } else {
    start.fill_style1 = 1;
    shape.records = {start, swf::StraightEdge{w, 0}, swf::StraightEdge{0, h}, swf::StraightEdge{-w, 0},
                     swf::StraightEdge{0, -h}};
  }
  return shape;
}

swf::BitmapFill picture_fill(std::uint16_t bitmap_id, swf::Twips x, swf::Twips y, double twips_per_pixel,
                             bool repeating) {
  swf::BitmapFill fill;
  fill.bitmap_id = bitmap_id;
  // Equal scale on both axes plus translation: at 100 twips a picture pixel, each picture pixel
  // spans 5 box pixels of 20 twips.
  fill.matrix = swf::Matrix{twips_per_pixel, 0, 0, twips_per_pixel, x, y};
  fill.repeating = repeating;
  fill.smoothed = true;
  return fill;
}

swf::PlaceObject2 place(std::uint16_t depth, std::uint16_t id, std::optional<swf::Matrix> matrix) {
  swf::PlaceObject2 tag;
  tag.depth = depth;
  tag.character_id = id;
  tag.matrix = matrix;
  return tag;
}

swf::PlaceObject2 replace(std::uint16_t depth, std::uint16_t id) {
  swf::PlaceObject2 tag;
  tag.depth = depth;
  // Setting move together with a character id swaps the character already at that depth.
  tag.move = true;
  tag.character_id = id;
  return tag;
}

swf::DefineSound silent_sound(std::uint16_t id, int frames) {
  swf::DefineSound sound;
  sound.id = id;
  sound.format = swf::SoundFormat::Mp3;
  sound.rate_code = 1;
  sound.is_16_bit = true;
  sound.is_stereo = false;
  // 576 samples per MPEG-2.5 Layer III frame, so the default 2 frames gives 1152.
  sound.sample_count = static_cast<std::uint32_t>(frames * 576);
  sound.data = {0, 0};  // SeekSamples
  for (int i = 0; i < frames; ++i) {
    // MPEG-2.5 Layer III, 16 kbit/s, 11,025 Hz, mono: 104 bytes, no coded bits.
    Bytes frame(104, 0);
    frame[0] = 0xFF;
    frame[1] = 0xE3;
    frame[2] = 0x20;
    frame[3] = 0xC4;
    sound.data.insert(sound.data.end(), frame.begin(), frame.end());
  }
  return sound;
}

SplitJpeg two_colour_jpeg(int width, int height, Colour left, Colour right) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Columns below width / 2 take the left colour, for example columns 0 to 15 when width is
      // 32.
      const Colour& c = x < width / 2 ? left : right;
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                             static_cast<std::uint8_t>(c.b)});
    }
  }
  formats::cases::Encoded coded = formats::cases::encode_rgb(width, height, rgb, 95);
  return {std::move(coded.tables), std::move(coded.image)};
}

MovieBuilder::MovieBuilder(swf::Twips width, swf::Twips height, double fps, swf::Rgb background) {
  movie_.header.version = 5;
  movie_.header.frame_size = {0, width, 0, height};
  // The frame rate is stored as 8.8 fixed point: 12 fps becomes 3072.
  movie_.header.frame_rate = static_cast<std::uint16_t>(std::lround(fps * 256));
  movie_.tags.push_back(swf::SetBackgroundColor{background});
}

MovieBuilder& MovieBuilder::add(swf::Tag tag) {
  movie_.tags.push_back(std::move(tag));
  return *this;
}

MovieBuilder& MovieBuilder::show_frame(int count) {
  for (int i = 0; i < count; ++i) {
    movie_.tags.push_back(swf::ShowFrame{});
    // The header's frame count is kept equal to the number of ShowFrame tags added.
    ++movie_.header.frame_count;
  }
  return *this;
}

Bytes MovieBuilder::bytes() const {
  // End is added to a copy, so the builder stays unchanged and bytes() can be called again after
  // more tags.
  swf::Movie movie = movie_;
  movie.tags.push_back(swf::End{});
  return swf::write(movie);
}

Bytes stored_state(const Bytes& swf_file, const formats::PlayerState& settings) {
  formats::PlayerState state = settings;
  // Any movie already held in the settings is replaced by swf_file.
  state.movie = swf_file;
  return formats::encode_player_state(state);
}

Bytes stored_state(const Bytes& swf_file, void (*edit)(formats::PlayerState&)) {
  formats::PlayerState state;
  // A null edit leaves the default settings.
  if (edit) edit(state);
  return stored_state(swf_file, state);
}

TestPlayer make_test_player(const Bytes& state, runtime::AudioSink& audio, runtime::Time now) {
  return TestPlayer{make_player(state, runtime::HostServices{audio, now})};
}

Canvas::Canvas(int width, int height) : surface_(make_image_surface(CAIRO_FORMAT_ARGB32, width, height)) {}

void Canvas::paint(runtime::HostedControl& control) {
  Context cr(surface_.get());
  control.paint(cr.get(), surface_.width(), surface_.height());
  // The flush comes before pixel() reads the surface data directly.
  cairo_surface_flush(surface_.get());
}

Colour Canvas::pixel(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  // ARGB32 keeps each pixel as one native 32-bit word with alpha in the top byte.
  const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride + 4 * x);
  const int a = int(p >> 24);
  // Undo premultiplication with rounding, capped at 255, for example 128 at alpha 128 gives (32640
  // + 64) / 128 = 255; a fully transparent pixel reads as 0.
  auto un = [a](int v) { return a == 0 ? 0 : std::min(255, (v * 255 + a / 2) / a); };
  return {un(int(p >> 16 & 0xFF)), un(int(p >> 8 & 0xFF)), un(int(p & 0xFF)), a};
}

void Canvas::save(const std::string& name) const {
  const std::filesystem::path dir = std::filesystem::path(PELKIN_BUILD_DIR) / "test_pictures";
  // Creating a folder that already exists is not an error.
  std::filesystem::create_directories(dir);
  cairo_surface_write_to_png(surface_.get(), (dir / (name + ".png")).c_str());
}

bool near(const Colour& a, const Colour& b, int tolerance) {
  // Alpha is compared like the colour channels.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace pelkin::player::testing
