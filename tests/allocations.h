#pragma once
// The largest single heap allocation made while a piece of code runs, seen through the address
// sanitizer's allocation hooks (the test command builds the tests with it). Lets a test show that
// refusing a malformed file takes memory in proportion to its bytes, not to the size that its
// header claims.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define PELKIN_TESTS_SEE_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELKIN_TESTS_SEE_ALLOCATIONS 1
#endif
#endif

#ifdef PELKIN_TESTS_SEE_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace pelkin::testing {

namespace allocation_watch {
inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> largest{0};
inline void on_malloc(const volatile void*, std::size_t size) {
  if (!watching.load(std::memory_order_relaxed)) return;
  std::size_t seen = largest.load(std::memory_order_relaxed);
  while (size > seen && !largest.compare_exchange_weak(seen, size)) {
  }
}
inline void on_free(const volatile void*) {}
}  // namespace allocation_watch

// The size of the largest allocation made while `run` ran (whether it returned or threw);
// std::nullopt in a build without the address sanitizer.
inline std::optional<std::size_t> largest_allocation(const std::function<void()>& run) {
#ifdef PELKIN_TESTS_SEE_ALLOCATIONS
  namespace w = allocation_watch;
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(w::on_malloc, w::on_free) != 0;
  w::largest = 0;
  w::watching = hooked;
  try {
    run();
  } catch (...) {
    w::watching = false;
    throw;
  }
  w::watching = false;
  if (!hooked) return std::nullopt;
  return w::largest.load();
#else
  run();
  return std::nullopt;
#endif
}

}  // namespace pelkin::testing
