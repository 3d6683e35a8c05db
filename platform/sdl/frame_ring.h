#pragma once
// A ring of stereo 16-bit frames between one writing thread and one reading thread, without locks:
// each side moves only its own position, and sees the other's through an atomic.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pelkin::platform {

class FrameRing {
 public:
  // Empties the ring and gives it room for `frames`. Only while neither side uses it.
  void reset(std::size_t frames) {
    if (m_samples.size() != frames * 2) m_samples.assign(frames * 2, 0);
    m_written.store(0, std::memory_order_relaxed);
    m_read.store(0, std::memory_order_relaxed);
  }
  std::size_t capacity() const { return m_samples.size() / 2; }

  // The writer: the free room that lies in one piece, to be filled and then committed.
  std::span<std::int16_t> writable() {
    const std::size_t written = m_written.load(std::memory_order_relaxed);
    const std::size_t free = capacity() - (written - m_read.load(std::memory_order_acquire));
    const std::size_t at = written % capacity();
    return std::span(m_samples).subspan(at * 2, std::min(free, capacity() - at) * 2);
  }
  void commit(std::size_t frames) {
    m_written.store(m_written.load(std::memory_order_relaxed) + frames, std::memory_order_release);
  }
  std::size_t free() const {
    return capacity() - (m_written.load(std::memory_order_relaxed) - m_read.load(std::memory_order_acquire));
  }

  // The reader: frames written and not read yet.
  std::size_t available() const {
    return m_written.load(std::memory_order_acquire) - m_read.load(std::memory_order_relaxed);
  }
  // Adds up to `sums.size() / 2` frames into `sums` and consumes them; returns the frames added.
  // The frames lie in at most two pieces (the second from the ring's start), each added in one
  // plain loop: the audio device's thread runs this for every sound at every period.
  std::size_t add_to(std::span<std::int32_t> sums) {
    const std::size_t read = m_read.load(std::memory_order_relaxed);
    const std::size_t n = std::min(sums.size() / 2, m_written.load(std::memory_order_acquire) - read);
    if (n == 0) return 0;
    const std::size_t at = read % capacity();
    const std::size_t first = std::min(n, capacity() - at);
    add(std::span<const std::int16_t>(m_samples).subspan(at * 2, first * 2), sums.first(first * 2));
    add(std::span<const std::int16_t>(m_samples).first((n - first) * 2), sums.subspan(first * 2, (n - first) * 2));
    m_read.store(read + n, std::memory_order_release);
    return n;
  }

 private:
  static void add(std::span<const std::int16_t> from, std::span<std::int32_t> to) {
    for (std::size_t i = 0; i < from.size(); ++i) to[i] += from[i];
  }

  std::vector<std::int16_t> m_samples;
  std::atomic<std::size_t> m_written{0};  // frames, counted from the reset
  std::atomic<std::size_t> m_read{0};
};

}  // namespace pelkin::platform
