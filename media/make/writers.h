#pragma once
// The file writers of the generator: each writes its files into `dir`.

#include <filesystem>

namespace pelkin::make {

void write_movies(const std::filesystem::path& dir);    // the eleven <name>.swf
void write_pictures(const std::filesystem::path& dir);  // the six <name>.bmp, two <name>.ico

}  // namespace pelkin::make
