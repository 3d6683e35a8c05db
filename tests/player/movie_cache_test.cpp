// The process-wide movie cache: one decoded movie per distinct SWF file, whichever thread asks
// first; several threads may ask at once while the program starts.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "player/movie_cache.h"
#include "tests/player/movie_kit.h"

namespace pelkin::player::testing {
namespace {

TEST(MovieCache, ThreadsAskingForTheSameMovieAtOnceShareOneDecodedMovie) {
  // Two movies that no other test uses, each asked for by four threads released together.
  const Bytes movies[2] = {MovieBuilder(1000, 1000, 12, {1, 2, 3}).show_frame().bytes(),
                           MovieBuilder(1000, 1000, 12, {4, 5, 6}).show_frame().bytes()};
  constexpr int kThreads = 8;
  std::vector<std::shared_ptr<const Movie>> got(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      got[i] = shared_movie(movies[i % 2]);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(got[i], nullptr);
    EXPECT_EQ(got[i], shared_movie(movies[i % 2]));  // the one kept, also for later players
  }
  EXPECT_NE(got[0], got[1]);
}

}  // namespace
}  // namespace pelkin::player::testing
