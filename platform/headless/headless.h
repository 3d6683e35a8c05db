#pragma once
// The headless backend for tests: a manual clock, scripted mouse and keyboard input, the frame in
// memory, a display of any size, and a record of every sound started.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/platform.h"

namespace pelkin::platform {

using runtime::Time;

struct PlayedSound {
  Time at;
  std::shared_ptr<const runtime::Sound> sound;
};

class RecordingAudio : public runtime::AudioSink {
 public:
  explicit RecordingAudio(const Time& clock) : m_clock(clock) {}
  void play(std::shared_ptr<const runtime::Sound> sound) override { played.push_back({m_clock, std::move(sound)}); }
  std::vector<PlayedSound> played;

 private:
  const Time& m_clock;
};

class HeadlessPlatform : public runtime::Platform {
 public:
  explicit HeadlessPlatform(runtime::SizePx display = {800, 600});

  void set_display_size(runtime::SizePx size) { m_display = size; }

  // Scripted input, handled in order at the clock's current time.
  void queue(runtime::Event event) { m_events.push_back(event); }
  void move(int x, int y) { queue(runtime::MouseMove{x, y}); }
  void click(int x, int y);  // move there, press, release
  void key(runtime::Key key, bool shift = false) { queue(runtime::KeyPress{key, shift}); }
  bool input_pending() const { return !m_events.empty(); }

  // Called when the loop would wait with no scripted input left (lets a test act while a
  // message box is open).
  std::function<void()> on_idle;

  const runtime::Cursor* pointer() const { return m_pointer; }
  const runtime::PixelImage* icon() const { return m_icon.width ? &m_icon : nullptr; }
  // What the shown screens last asked for; nothing until a screen shows.
  std::optional<bool> taskbar_button() const { return m_taskbar_button; }
  int presented() const { return m_presented; }
  // How many waits ended with no input (the loop's wake-ups for timers and frames).
  int wakeups() const { return m_wakeups; }
  // The rectangles shown by the last present.
  const std::vector<runtime::RectPx>& last_presented() const { return m_last_presented; }
  const std::vector<PlayedSound>& sounds() const { return m_audio.played; }

  runtime::SizePx display_size() override { return m_display; }
  Time now() override { return m_clock; }
  std::optional<runtime::Event> wait_event(std::optional<Time> deadline) override;
  runtime::FrameTarget frame_target(runtime::SizePx size) override;
  void present(std::span<const runtime::RectPx> changed) override;
  void set_pointer(const runtime::Cursor* cursor) override { m_pointer = cursor; }
  void set_icon(const runtime::PixelImage& icon) override { m_icon = icon; }
  void set_taskbar_button(bool shown) override { m_taskbar_button = shown; }
  runtime::AudioSink& audio() override { return m_audio; }
  bool interactive() const override { return false; }

 private:
  runtime::SizePx m_display;
  Time m_clock{0};
  std::deque<runtime::Event> m_events;
  const runtime::Cursor* m_pointer = nullptr;
  runtime::PixelImage m_icon;
  std::optional<bool> m_taskbar_button;
  std::vector<std::uint32_t> m_frame;
  runtime::SizePx m_frame_size;
  std::uint64_t m_generation = 0;
  int m_presented = 0;
  int m_wakeups = 0;
  std::vector<runtime::RectPx> m_last_presented;
  RecordingAudio m_audio{m_clock};
};

}  // namespace pelkin::platform
