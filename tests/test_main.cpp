// The main of every test program. The fonts and the caches of cairo and fontconfig are freed at
// exit, after the statics that hold surfaces and movies, so that the leak check that follows
// reports every cairo, pango or fontconfig object a test forgot.

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/fonts.h"

int main(int argc, char** argv) {
  std::atexit(pelkin::runtime::release_fonts);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
