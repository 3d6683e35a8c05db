#pragma once
// Small movies made in the tests with the SWF writer, and the fakes and probes that play them:
// a sink that records the sounds started, and a canvas that paints a player and reads pixels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/player_state.h"
#include "formats/swf/types.h"
#include "player/cairo_util.h"
#include "player/movie_player.h"
#include "runtime/audio.h"
#include "runtime/hosted.h"

namespace pelkin::player::testing {

using Bytes = std::vector<std::uint8_t>;

struct Colour {
  int r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Colour&) const = default;
};
std::string to_string(const Colour& c);

// A colour-mapped picture: DefineBitsLossless2 when any entry is not opaque (entries are
// premultiplied as the file stores them), else DefineBitsLossless.
swf::DefineBitsLossless picture(std::uint16_t id, int width, int height, const std::vector<Colour>& palette,
                                const std::vector<std::uint8_t>& indices);

// A rectangle outline from (x, y), w by h twips, drawn clockwise on screen; its inside is filled
// by `style` as fill style 1, or as fill style 0 when `left_side` (then drawn anticlockwise).
swf::DefineShape rectangle(std::uint16_t id, swf::Twips x, swf::Twips y, swf::Twips w, swf::Twips h,
                           swf::FillStyle style, bool left_side = false);

// A picture fill whose top-left pixel corner is at (x, y), `twips_per_pixel` to a picture pixel.
swf::BitmapFill picture_fill(std::uint16_t bitmap_id, swf::Twips x, swf::Twips y, double twips_per_pixel = 20,
                             bool repeating = false);

swf::PlaceObject2 place(std::uint16_t depth, std::uint16_t id,
                        std::optional<swf::Matrix> matrix = swf::Matrix{});
swf::PlaceObject2 replace(std::uint16_t depth, std::uint16_t id);

// An MP3 event sound of `frames` silent MPEG-2.5 frames at 11,025 Hz mono.
swf::DefineSound silent_sound(std::uint16_t id, int frames = 2);

// A baseline JPEG of a picture split into a left and a right colour, as a tables stream and an
// abbreviated image stream.
struct SplitJpeg {
  Bytes tables;
  Bytes image;
};
SplitJpeg two_colour_jpeg(int width, int height, Colour left, Colour right);

// Collects tags into frames; bytes() writes the SWF file (frame count and End added).
class MovieBuilder {
 public:
  MovieBuilder(swf::Twips width, swf::Twips height, double fps = 12, swf::Rgb background = {0, 0, 0});
  MovieBuilder& add(swf::Tag tag);
  MovieBuilder& show_frame(int count = 1);
  Bytes bytes() const;

 private:
  swf::Movie movie_;
};

// The stored state of a player for `swf_file`, the settings changed by `edit`.
Bytes stored_state(const Bytes& swf_file, void (*edit)(formats::PlayerState&) = nullptr);
Bytes stored_state(const Bytes& swf_file, const formats::PlayerState& settings);

class RecordingSink final : public runtime::AudioSink {
 public:
  void play(std::shared_ptr<const runtime::Sound> sound) override { played.push_back(std::move(sound)); }
  std::vector<std::shared_ptr<const runtime::Sound>> played;
};

// A player made through the public factory, with its concrete type for probing.
struct TestPlayer {
  std::unique_ptr<runtime::HostedControl> control;
  MoviePlayer& player() const { return dynamic_cast<MoviePlayer&>(*control); }
  MoviePlayer* operator->() const { return &player(); }
};
TestPlayer make_test_player(const Bytes& state, runtime::AudioSink& audio, runtime::Time now = {});

// Paints a control into a box of its own and reads back pixels (un-premultiplied).
class Canvas {
 public:
  Canvas(int width, int height);
  void paint(runtime::HostedControl& control);
  Colour pixel(int x, int y) const;
  // Writes the canvas as a PNG under the build folder, to look at.
  void save(const std::string& name) const;

 private:
  Surface surface_;
};

// True when each channel differs by at most `tolerance`.
bool near(const Colour& a, const Colour& b, int tolerance = 3);

}  // namespace pelkin::player::testing
