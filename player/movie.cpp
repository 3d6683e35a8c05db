/*
 * Turns a read SWF movie into a ready-to-play form. The constructor walks the tags in order,
 * keeping a display list by depth that PlaceObject2 and the two remove tags change, and copies it
 * into a Frame at each ShowFrame along with the sounds started since. Every other tag goes to
 * define, which fills the bitmap, shape, button and sound maps by character id, so a tag only
 * finds sounds defined before it. bitmap's cache of colour-transformed pictures is the only state
 * changed after construction, guarded by a mutex.
 */
#include "player/movie.h"

#include <algorithm>

#include "formats/error.h"
#include "formats/jpeg.h"
#include "player/bitmaps.h"
#include "player/sounds.h"

namespace pelkin::player {
namespace {

// Lets std::visit take one lambda per tag type; a generic lambda placed last catches every type no
// other lambda takes.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Codes of the two remove tags, which reach the walk as unknown tags with raw bodies.
constexpr std::uint16_t kRemoveObject = 5;
constexpr std::uint16_t kRemoveObject2 = 28;

// The display list while the tags are walked, by depth.
using DisplayList = std::map<std::uint16_t, Placement>;

void place(DisplayList& display, const swf::PlaceObject2& tag) {
  if (tag.clip_depth) return;  // masks are not drawn, and no movie of ours masks
  auto it = display.find(tag.depth);
  // A move onto an empty depth is taken as a new placement, so it still needs a character id.
  if (!tag.move || it == display.end()) {
    if (!tag.character_id) return;  // nothing at the depth to modify
    Placement placement;
    placement.depth = tag.depth;
    placement.character_id = *tag.character_id;
    placement.matrix = tag.matrix.value_or(swf::Matrix{});
    if (tag.color_transform) placement.colour = ColourTransform::from_swf(*tag.color_transform);
    display[tag.depth] = placement;
    return;
  }
  // Move: change what is given, keep the rest (a new character keeps the old matrix and colour).
  Placement& placement = it->second;
  if (tag.character_id) placement.character_id = *tag.character_id;
  if (tag.matrix) placement.matrix = *tag.matrix;
  if (tag.color_transform) placement.colour = ColourTransform::from_swf(*tag.color_transform);
}

void remove(DisplayList& display, const swf::UnknownTag& tag) {
  // RemoveObject's body holds character id then depth, so the little-endian depth starts at byte
  // 2, and a body too short for it is ignored. Example: body {7,0,3,1} under code 5 removes depth
  // 3 | 1<<8 = 259.
  const std::size_t at = tag.code == kRemoveObject ? 2 : 0;  // RemoveObject: character id, depth
  if (tag.body.size() < at + 2) return;
  display.erase(static_cast<std::uint16_t>(tag.body[at] | tag.body[at + 1] << 8));
}

}  // namespace

Movie::Movie(swf::Movie movie, const std::string& name)
    : stage_(movie.header.frame_size), frame_rate_(movie.header.frame_rate) {
  DisplayList display;
  Frame pending;
  // std::map iterates by ascending depth, so each Frame gets its own copy of the display lowest
  // first; pending gathers the frame's sounds until then.
  auto show_frame = [&] {
    for (const auto& [depth, placement] : display) pending.display.push_back(placement);
    frames_.push_back(std::move(pending));
    pending = Frame{};
  };
  // Tags are taken by non-const reference so define can move DefineSound data out.
  for (swf::Tag& tag : movie.tags) {
    std::visit(Overloaded{
                   [&](const swf::PlaceObject2& t) { place(display, t); },
                   [&](const swf::ShowFrame&) { show_frame(); },
                   [&](const swf::StartSound& t) {
                     if (t.info.sync_stop) return;  // stopping a sound: nothing is started
                     auto it = sounds_.find(t.sound_id);
                     if (it != sounds_.end()) pending.sounds.push_back(it->second);
                   },
                   [&](const swf::SetBackgroundColor& t) { background_ = t.color; },
                   [&](const swf::UnknownTag& t) {
                     if (t.code == kRemoveObject || t.code == kRemoveObject2) remove(display, t);
                   },
                   [&](const auto&) { define(tag, name); },
               },
               tag);
  }
  // A movie without any ShowFrame still shows what it placed.
  if (frames_.empty()) show_frame();
  // A frame's look is the first frame with an equal display list; the scan stops at j == i at the
  // latest. Displays A, B, A give looks 0, 1, 0; sounds play no part.
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    std::size_t j = 0;
    while (frames_[j].display != frames_[i].display) ++j;
    frames_[i].look = j;
  }
}

void Movie::define(swf::Tag& tag, const std::string& name) {
  std::visit(
      Overloaded{
          [&](const swf::DefineBitsLossless& t) { bitmaps_[t.id] = decode_lossless(t); },
          [&](const swf::JpegTables& t) { jpeg_tables_ = t.data; },
          [&](const swf::DefineBits& t) {
            try {
              // Uses the JpegTables seen last before this tag, or an empty vector if none came.
              bitmaps_[t.id] = surface_from_rgb(formats::decode_jpeg(jpeg_tables_, t.jpeg_data));
            } catch (const formats::FormatError& e) {
              // Rethrown with the character id in front, so the error names the picture that
              // failed.
              throw formats::FormatError("DefineBits " + std::to_string(t.id) + ": " + e.what());
            }
          },
          [&](const swf::DefineShape& t) {
            shapes_[t.id] = Shape{t.bounds, t.fill_styles, t.line_styles, build_shape_paths(t.records)};
          },
          [&](const swf::DefineButton2& t) { buttons_[t.id].records = t.records; },
          [&](const swf::DefineButtonSound& t) {
            // operator[] creates the button if DefineButton2 has not come yet, keeping sounds
            // given first.
            Button& button = buttons_[t.button_id];
            for (std::size_t i = 0; i < t.slots.size(); ++i) {
              if (!t.slots[i]) continue;
              auto it = sounds_.find(t.slots[i]->sound_id);
              // A slot naming an undefined sound is set to null; an absent slot keeps its earlier
              // value.
              button.sounds[i] = it == sounds_.end() ? SoundPtr{} : it->second;
            }
          },
          [&](swf::DefineSound& t) {
            // The id is read before t is moved into load_sound.
            const std::uint16_t id = t.id;
            sounds_[id] = load_sound(std::move(t), name + ":" + std::to_string(id));
          },
          [&](const auto&) {},  // End, SoundStreamHead2: nothing to keep
      },
      tag);
}

const Shape* Movie::shape(std::uint16_t id) const {
  auto it = shapes_.find(id);
  return it == shapes_.end() ? nullptr : &it->second;
}

const Button* Movie::button(std::uint16_t id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : &it->second;
}

Surface Movie::bitmap(std::uint16_t id, const ColourTransform& colour) const {
  auto it = bitmaps_.find(id);
  if (it == bitmaps_.end()) return {};
  // Identity transforms skip the lock and the cache.
  if (colour.identity()) return it->second;
  std::lock_guard lock(transformed_mutex_);
  // Each distinct id and colour pair is transformed once and kept for the movie's lifetime.
  auto [cached, inserted] = transformed_.try_emplace({id, colour});
  if (inserted) cached->second = transform_surface(it->second, colour);
  return cached->second;
}

}  // namespace pelkin::player
