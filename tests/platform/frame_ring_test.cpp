// The ring between the sound feeder and the audio device: what is read back, added into the
// sums, is what was written, in order, across the ring's end and in any sizes of piece.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/frame_ring.h"

namespace pelkin::platform {
namespace {

struct Case {
  const char* what;
  std::size_t capacity, write, read;  // frames: the ring's room, each piece written, each read
};

class FrameRingCases : public ::testing::TestWithParam<Case> {};

TEST_P(FrameRingCases, ReadsBackEveryFrameInOrderAddedToWhatTheSumsHeld) {
  const Case c = GetParam();
  FrameRing ring;
  ring.reset(c.capacity);
  constexpr std::int16_t kLeftBase = 1000, kRightBase = -1000;
  int next_written = 0, next_read = 0;
  for (int round = 0; round < 40; ++round) {
    // Fill as far as the piece and the free room allow, in the pieces the ring hands out.
    std::size_t to_write = std::min(c.write, ring.free());
    while (to_write > 0) {
      const auto room = ring.writable();
      const std::size_t frames = std::min(to_write, room.size() / 2);
      ASSERT_GT(frames, 0u) << "free room that cannot be written";
      for (std::size_t i = 0; i < frames; ++i, ++next_written) {
        room[2 * i] = static_cast<std::int16_t>(kLeftBase + next_written);
        room[2 * i + 1] = static_cast<std::int16_t>(kRightBase - next_written);
      }
      ring.commit(frames);
      to_write -= frames;
    }
    // Read into sums that already hold something, with room to spare after what is read.
    std::vector<std::int32_t> sums(2 * c.read + 2, 7);
    const std::size_t expected = std::min(c.read, static_cast<std::size_t>(next_written - next_read));
    ASSERT_EQ(ring.add_to(std::span(sums).first(2 * c.read)), expected);
    for (std::size_t i = 0; i < expected; ++i, ++next_read) {
      ASSERT_EQ(sums[2 * i], 7 + kLeftBase + next_read) << "frame " << next_read;
      ASSERT_EQ(sums[2 * i + 1], 7 + kRightBase - next_read) << "frame " << next_read;
    }
    for (std::size_t i = 2 * expected; i < sums.size(); ++i) ASSERT_EQ(sums[i], 7) << "touched past what was read";
    EXPECT_EQ(ring.available(), static_cast<std::size_t>(next_written - next_read));
  }
  EXPECT_GT(next_read, static_cast<int>(3 * c.capacity)) << "the case never went round the ring";
}

INSTANTIATE_TEST_SUITE_P(
    FrameRing, FrameRingCases,
    ::testing::Values(Case{"pieces that divide the ring", 8, 4, 4}, Case{"reads that cross the end", 8, 8, 3},
                      Case{"writes that cross the end", 8, 5, 8}, Case{"reads larger than the ring", 8, 8, 20},
                      Case{"one frame at a time", 5, 1, 1}, Case{"odd sizes both sides", 7, 3, 5}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(FrameRing, AnEmptyRingAddsNothing) {
  FrameRing ring;
  std::vector<std::int32_t> sums(8, 3);
  EXPECT_EQ(ring.add_to(sums), 0u);
  EXPECT_EQ(sums, std::vector<std::int32_t>(8, 3));
}

}  // namespace
}  // namespace pelkin::platform
