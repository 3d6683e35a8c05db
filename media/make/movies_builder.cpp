/*
 * Accumulates tags into one movie in call order. The constructor fills the header and adds the
 * background, show and show_frame each close a frame, and finish appends End and hands the movie
 * over. After finish, the builder's movie has been moved from.
 */
#include "media/make/movies_builder.h"

#include <stdexcept>

namespace pelkin::make {

MovieBuilder::MovieBuilder(std::string name, swf::Twips width, swf::Twips height, int fps, int frame_count)
    : m_name(std::move(name)) {
  m_movie.header.version = 5;
  m_movie.header.frame_size = {0, width, 0, height};
  // The frame rate is 8.8 fixed point, so 12 fps is stored as 12 << 8 = 3072.
  m_movie.header.frame_rate = static_cast<std::uint16_t>(fps << 8);
  m_movie.header.frame_count = static_cast<std::uint16_t>(frame_count);
  add(swf::SetBackgroundColor{{0, 0, 0}});
}

void MovieBuilder::show(std::uint16_t character) {
  // Showing the same character again adds only a ShowFrame, so a run of frames costs one
  // placement.
  if (character != m_shown) {
    swf::PlaceObject2 place;
    place.depth = 1;
    place.character_id = character;
    if (m_shown == 0) {
      place.matrix = swf::Matrix{};
    } else {
      place.move = true;
    }
    add(place);
    m_shown = character;
  }
  show_frame();
}

void MovieBuilder::show_frame() {
  add(swf::ShowFrame{});
  ++m_frames;
}

swf::Movie MovieBuilder::finish() {
  if (m_frames != m_movie.header.frame_count) {
    throw std::logic_error(m_name + ": " + std::to_string(m_frames) + " frames made, " +
                           std::to_string(m_movie.header.frame_count) + " wanted");
  }
  add(swf::End{});
  return std::move(m_movie);
}

}  // namespace pelkin::make
