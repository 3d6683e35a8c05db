#pragma once
// Decoded sounds and the sink that plays them. A sound is decoded once and shared by every
// player that starts it; several may sound at once (the sink mixes them).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/time.h"

namespace pelkin::runtime {

struct Sound {
  std::string name;               // for logs and tests, e.g. "start_button:click"
  int rate = 44100;               // samples per second per channel
  int channels = 2;               // 1 or 2
  std::vector<int16_t> samples;   // interleaved
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts the sound now, once, mixed with whatever already sounds.
  virtual void play(std::shared_ptr<const Sound> sound) = 0;
};

}  // namespace pelkin::runtime
