#include "player/movie_cache.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/swf/read.h"

namespace pelkin::player {
namespace {

struct Entry {
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const Movie> movie;
};

struct Cache {
  std::mutex mutex;
  std::unordered_multimap<std::size_t, Entry> entries;  // by hash of the bytes
};

Cache& cache() {
  static Cache instance;
  return instance;
}

std::size_t hash_of(std::span<const std::uint8_t> bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::shared_ptr<const Movie> shared_movie(std::span<const std::uint8_t> swf_file) {
  const std::size_t hash = hash_of(swf_file);
  Cache& c = cache();
  const auto find = [&]() -> std::shared_ptr<const Movie> {
    auto [first, last] = c.entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      const std::vector<std::uint8_t>& bytes = it->second.bytes;
      if (std::equal(bytes.begin(), bytes.end(), swf_file.begin(), swf_file.end())) return it->second.movie;
    }
    return nullptr;
  };
  {
    std::lock_guard lock(c.mutex);
    if (auto movie = find()) return movie;
  }
  // Decoded outside the lock, so that several threads may decode different movies at once; of
  // two threads that decode the same movie, the first to finish has its movie kept.
  // Sounds are named after the movie's hash, e.g. "movie 3f2a9c1e:2".
  char name[32];
  std::snprintf(name, sizeof name, "movie %08zx", hash & 0xFFFFFFFFu);
  auto movie = std::make_shared<const Movie>(swf::read(swf_file), name);
  std::vector<std::uint8_t> bytes(swf_file.begin(), swf_file.end());
  std::lock_guard lock(c.mutex);
  if (auto kept = find()) return kept;
  c.entries.emplace(hash, Entry{std::move(bytes), movie});
  return movie;
}

}  // namespace pelkin::player
