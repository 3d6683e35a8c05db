/*
 * Runs the headless platform's side of the loop: wait_event hands out scripted input first and,
 * with none left, moves the manual clock forward to the deadline so timers fire at once;
 * frame_target keeps one zeroed frame, remade with a new generation on each size change.
 */
#include "platform/headless/headless.h"

#include <algorithm>

namespace pelkin::platform {

HeadlessPlatform::HeadlessPlatform(runtime::SizePx display) : m_display(display) {}

void HeadlessPlatform::click(int x, int y) {
  move(x, y);
  queue(runtime::MouseButton{x, y, true});
  queue(runtime::MouseButton{x, y, false});
}

// The frame lives in memory, premultiplied ARGB as cairo composes it; a new size is a new frame.
runtime::FrameTarget HeadlessPlatform::frame_target(runtime::SizePx size) {
  // A zero or negative size becomes at least 1 pixel, so the frame is never empty.
  size = {std::max(size.width, 1), std::max(size.height, 1)};
  if (size != m_frame_size) {
    m_frame.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    m_frame_size = size;
    ++m_generation;
  }
  return {m_frame.data(), size.width, size.height, size.width, true, m_generation};
}

void HeadlessPlatform::present(std::span<const runtime::RectPx> changed) {
  ++m_presented;
  m_last_presented.assign(changed.begin(), changed.end());
}

std::optional<runtime::Event> HeadlessPlatform::wait_event(std::optional<Time> deadline) {
  if (m_events.empty() && on_idle) on_idle();
  if (!m_events.empty()) {
    runtime::Event e = m_events.front();
    m_events.pop_front();
    return e;
  }
  // A past deadline leaves the clock unchanged.
  if (deadline && *deadline > m_clock) m_clock = *deadline;
  ++m_wakeups;
  return std::nullopt;
}

}  // namespace pelkin::platform
