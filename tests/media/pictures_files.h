#pragma once
// The generator's pictures and icons, written once into a temporary folder for the tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "media/make/writers.h"

namespace pelkin::test {

inline std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder holding what write_pictures wrote; removed at exit.
inline const std::filesystem::path& pictures_dir() {
  struct Dir {
    std::filesystem::path path;
    Dir() : path(std::filesystem::temp_directory_path() / ("pelkin_pictures_" + std::to_string(getpid()))) {
      std::filesystem::remove_all(path);
      std::filesystem::create_directories(path);
      make::write_pictures(path);
    }
    ~Dir() { std::filesystem::remove_all(path); }
  };
  static const Dir dir;
  return dir.path;
}

inline std::vector<std::uint8_t> written(const std::string& file_name) {
  return read_whole_file(pictures_dir() / file_name);
}

}  // namespace pelkin::test
