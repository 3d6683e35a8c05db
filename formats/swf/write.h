#pragma once
// Writing a swf::Movie as an uncompressed SWF file.

#include <cstdint>
#include <vector>

#include "formats/swf/error.h"
#include "formats/swf/types.h"

namespace pelkin::swf {

// Writes the header as given (version, stage, frame rate and frame count), except the file
// length, which is computed. Bit fields get the fewest bits that hold their values; a tag gets
// the short header unless its body is 63 bytes or more, or it is a bitmap tag (always long).
// Throws swf::Error for a value the format cannot hold.
std::vector<std::uint8_t> write(const Movie& movie);

// One tag, header included.
std::vector<std::uint8_t> write_tag(const Tag& tag);

// The tag code a Tag is written with.
std::uint16_t tag_code(const Tag& tag);

}  // namespace pelkin::swf
