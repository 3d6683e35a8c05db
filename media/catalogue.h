#pragma once
// The media catalogue: every movie, picture and icon of the program by its catalogue name, as
// the bytes the build embedded. Nothing is read from a file at run time.

#include <cstdint>
#include <span>
#include <string_view>

namespace pelkin::media {

// The SWF file of a movie, e.g. movie("fish_swim"). Throws std::out_of_range for an unknown name.
std::span<const std::uint8_t> movie(std::string_view name);
// The BMP file of a picture, e.g. picture("lotus_bud").
std::span<const std::uint8_t> picture(std::string_view name);
// The ICO file of an icon: "app_icon" or "hand_pointer".
std::span<const std::uint8_t> icon(std::string_view name);

}  // namespace pelkin::media
