// Malformed files (tests/formats/swf_cases.h), each with the reason it is bad: the reader throws
// swf::Error whose message names what is wrong and where.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/swf/read.h"
#include "tests/formats/swf_cases.h"
#include "tests/formats/swf_test_util.h"

namespace pelkin::swf {
namespace {

using test::Bad;
using test::bad_files;
using test::hex_bytes;
using test::kButton;
using test::kEnd;
using test::kShape;
using test::kSound;
using test::movie_bytes;
using test::operator+;

class SwfMalformed : public testing::TestWithParam<Bad> {};

TEST_P(SwfMalformed, ThrowsAnErrorThatSaysWhy) {
  try {
    read(GetParam().file);
    FAIL() << "read without an error";
  } catch (const Error& e) {
    for (const auto& part : GetParam().message_parts) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
          << "message: " << e.what() << "\nwanted: " << part;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, SwfMalformed, testing::ValuesIn(bad_files()),
                         [](const testing::TestParamInfo<Bad>& info) {
                           return std::string(info.param.name);
                         });

// The fixtures above are valid but for their one fault: the same pieces make a good file.
TEST(SwfMalformed, ThePiecesMakeAValidFile) {
  const Movie movie = read(movie_bytes(kShape + kSound + kButton + hex_bytes("40 00") + kEnd, 1));
  EXPECT_EQ(movie.tags.size(), 5u);
}

}  // namespace
}  // namespace pelkin::swf
