#pragma once
// A movie made ready to play: its pictures as surfaces, its shapes as outlines, its sounds ready
// to be decoded as they play, and the display list of every frame worked out in advance. Built
// once per distinct movie and shared, read-only, by every player that shows it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "formats/swf/types.h"
#include "player/cairo_util.h"
#include "player/colour.h"
#include "player/shape_paths.h"
#include "runtime/audio.h"

namespace pelkin::player {

using SoundPtr = std::shared_ptr<const runtime::Sound>;

struct Shape {
  swf::Rect bounds;
  std::vector<swf::FillStyle> fill_styles;
  std::vector<swf::LineStyle> line_styles;
  ShapePaths paths;
};

struct Button {
  std::vector<swf::ButtonRecord> records;
  // Roll-out, roll-over, press, release; null where no sound is given.
  std::array<SoundPtr, 4> sounds;
};

// What stands at one depth of the display list.
struct Placement {
  std::uint16_t depth = 0;
  std::uint16_t character_id = 0;
  swf::Matrix matrix;
  ColourTransform colour;
  bool operator==(const Placement&) const = default;
};

struct Frame {
  std::vector<Placement> display;  // by depth, lowest first
  std::vector<SoundPtr> sounds;    // started on entering the frame
  // The first frame whose display list equals this one's: frames with the same look draw alike.
  std::size_t look = 0;
};

class Movie {
 public:
  // Builds everything from a read movie, whose sound data it takes over; `name` prefixes the
  // sounds' names ("<name>:<id>"). Throws formats::FormatError naming the character for a picture
  // or sound that cannot be decoded.
  Movie(swf::Movie movie, const std::string& name);

  swf::Rect stage() const { return stage_; }
  std::uint16_t frame_rate() const { return frame_rate_; }  // 8.8 fixed
  swf::Rgb background() const { return background_; }
  const std::vector<Frame>& frames() const { return frames_; }

  const Shape* shape(std::uint16_t id) const;
  const Button* button(std::uint16_t id) const;
  // A picture as stored, or through a colour transform (made once, then kept).
  Surface bitmap(std::uint16_t id, const ColourTransform& colour = {}) const;

 private:
  void define(swf::Tag& tag, const std::string& name);

  swf::Rect stage_;
  std::uint16_t frame_rate_ = 0;
  swf::Rgb background_;
  std::map<std::uint16_t, Surface> bitmaps_;
  std::map<std::uint16_t, Shape> shapes_;
  std::map<std::uint16_t, Button> buttons_;
  std::map<std::uint16_t, SoundPtr> sounds_;
  std::vector<std::uint8_t> jpeg_tables_;
  std::vector<Frame> frames_;

  mutable std::mutex transformed_mutex_;
  mutable std::map<std::pair<std::uint16_t, ColourTransform>, Surface> transformed_;
};

}  // namespace pelkin::player
