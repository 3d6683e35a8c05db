#pragma once
// Reading an uncompressed SWF file into a swf::Movie.

#include <cstdint>
#include <span>

#include "formats/swf/error.h"
#include "formats/swf/types.h"

namespace pelkin::swf {

// Reads and checks the whole file: signature "FWS" (compressed files are rejected), the stated
// file length, every tag within its own length, no bytes left over in a tag, a character defined
// before anything refers to it, the frame count against the ShowFrame tags, and a final End.
// Tags this module does not know are kept as UnknownTag. Throws swf::Error naming the tag and
// its offset, e.g. "DefineShape at 0x1a2: invalid fill style type 0x17 at 0x1a9".
Movie read(std::span<const std::uint8_t> file);

}  // namespace pelkin::swf
