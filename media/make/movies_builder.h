#pragma once
// Builds a movie frame by frame: one character at depth 1, placed with the identity in the first
// frame and replaced (move + new character, no matrix) whenever a frame shows another one.

#include <cstdint>
#include <string>

#include "formats/swf/types.h"

namespace pelkin::make {

class MovieBuilder {
 public:
  // Stage in twips, whole frames per second, the frame count the movie must end up with. The
  // first tag is a black background.
  MovieBuilder(std::string name, swf::Twips width, swf::Twips height, int fps, int frame_count);

  // The id the next defined character gets (ids count up from 1).
  std::uint16_t next_id() { return m_next_id++; }
  void add(swf::Tag tag) { m_movie.tags.push_back(std::move(tag)); }

  // Ends a frame showing `character` at depth 1 (placing or replacing it when it changes).
  void show(std::uint16_t character);
  // Ends a frame without touching the display list.
  void show_frame();

  // Appends End; throws if the frames shown are not the stated count.
  swf::Movie finish();

 private:
  std::string m_name;
  swf::Movie m_movie;
  std::uint16_t m_next_id = 1;
  std::uint16_t m_shown = 0;  // character at depth 1, 0 = none yet
  int m_frames = 0;
};

}  // namespace pelkin::make
