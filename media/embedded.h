#pragma once
// The raw files that the build embeds in the program (see cmake/media.cmake).

#include <cstdint>
#include <span>
#include <string_view>

namespace pelkin::media {

struct ByteRange {
  const unsigned char* begin;
  const unsigned char* end;
};

struct EmbeddedFile {
  std::string_view file_name;  // e.g. "fish_swim.swf"
  ByteRange bytes;
};

// Every embedded file, in a fixed order.
std::span<const EmbeddedFile> embedded_files();

}  // namespace pelkin::media
