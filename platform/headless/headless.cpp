#include "platform/headless/headless.h"

namespace pelkin::platform {

HeadlessPlatform::HeadlessPlatform(runtime::SizePx display) : m_display(display) {}

void HeadlessPlatform::click(int x, int y) {
  move(x, y);
  queue(runtime::MouseButton{x, y, true});
  queue(runtime::MouseButton{x, y, false});
}

std::optional<runtime::Event> HeadlessPlatform::wait_event(std::optional<Time> deadline) {
  if (m_events.empty() && on_idle) on_idle();
  if (!m_events.empty()) {
    runtime::Event e = m_events.front();
    m_events.pop_front();
    return e;
  }
  if (deadline && *deadline > m_clock) m_clock = *deadline;
  return std::nullopt;
}

}  // namespace pelkin::platform
