// pelkin_make_media DIR: writes every movie, picture and icon of the program into DIR.
// The output is the same, byte for byte, at every run.

#include <exception>
#include <filesystem>
#include <iostream>

#include "media/make/writers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pelkin_make_media DIR\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    pelkin::make::write_movies(dir);
    pelkin::make::write_pictures(dir);
  } catch (const std::exception& e) {
    std::cerr << "pelkin_make_media: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
