#pragma once
// Mixing the sounds started into one stream of signed 16-bit stereo frames at the output rate.
//
// Three threads share a mixer. The program starts sounds. A feeder thread opens each sound's
// stream, decodes it and converts it to stereo at the output rate (Resampler) a few hundred
// milliseconds ahead, into a ring of frames of its own. The audio
// device's callback adds up what the rings hold: it takes no lock, allocates nothing and decodes
// nothing, so neither the program nor decoding can keep the device waiting. Decoding a few hundred
// milliseconds of MP3 takes well under a millisecond, so one feeder keeps every ring full.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "runtime/audio.h"

namespace pelkin::platform {

class SoundMixer {
 public:
  static constexpr int kVoices = 16;  // sounds heard at once; more wait for one to end

  explicit SoundMixer(int output_rate);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // The program: the sound starts at the first mix after a feed has taken it.
  void start(std::shared_ptr<const runtime::Sound> sound);

  // The feeder: takes the sounds started and tops up the ring of every sound playing. A sound that
  // cannot be opened or stops decoding is reported on stderr and ends there. Needed after a start
  // and when mix says so; returns playing().
  bool feed();

  // The audio device: the next `out.size() / 2` frames, every sound playing added up and clipped.
  // Returns true when a feed is due: a sound's ring runs low, or a sound has ended and left its
  // voice to one waiting.
  bool mix(std::span<std::int16_t> out);

  // Whether a sound started has not been heard to its end yet. Any thread.
  bool playing() const { return m_unfinished.load(std::memory_order_acquire) > 0; }

 private:
  struct Voice;
  bool prepare(Voice& voice, std::shared_ptr<const runtime::Sound> sound);
  void top_up(Voice& voice);
  void finish(Voice& voice);

  int m_rate;
  std::size_t m_ring_frames;
  std::vector<std::unique_ptr<Voice>> m_voices;
  std::atomic<int> m_unfinished{0};

  std::mutex m_started_mutex;  // between the program and the feeder only
  std::vector<std::shared_ptr<const runtime::Sound>> m_started;

  std::deque<std::shared_ptr<const runtime::Sound>> m_waiting;  // the feeder's: no voice free yet
  std::vector<std::int32_t> m_sums;                             // the device's: frames being added up
};

}  // namespace pelkin::platform
