#pragma once
// One decoded movie per distinct SWF file for the whole process: every player showing the same
// bytes shares the same pictures, outlines and sounds.

#include <cstdint>
#include <memory>
#include <span>

#include "player/movie.h"

namespace pelkin::player {

// The decoded movie of these bytes, read and decoded on first use. Throws swf::Error or
// formats::FormatError for a file that cannot be played; nothing is kept then.
std::shared_ptr<const Movie> shared_movie(std::span<const std::uint8_t> swf_file);

}  // namespace pelkin::player
