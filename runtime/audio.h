#pragma once
// Sounds and the sink that plays them. A sound is a description and a way to open a stream of its
// samples: it is made once and shared by every player that starts it, and each playing reads a
// stream of its own, so a long sound is decoded as it plays instead of being held as samples.
// Several sounds may sound at once (the sink mixes them).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pelkin::runtime {

// The samples of one playing of a sound, in order: interleaved signed 16-bit samples at the
// sound's rate and channel count.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Copies the next samples into `out` (whole frames); returns the frames copied, fewer than fit
  // only at the end. May throw formats::FormatError for data that stops decoding.
  virtual std::size_t read(std::span<std::int16_t> out) = 0;
};

struct Sound {
  std::string name;        // for logs and tests, e.g. "movie 3f2a9c1e:2"
  int rate = 44100;        // sample frames per second
  int channels = 2;        // 1 or 2
  std::size_t frames = 0;  // its length in sample frames
  // A new stream from the sound's start. May throw formats::FormatError.
  std::function<std::unique_ptr<SoundStream>()> open;
};

// A sound held whole as interleaved samples (a partial last frame is dropped).
std::shared_ptr<const Sound> sampled_sound(std::string name, int rate, int channels,
                                           std::vector<std::int16_t> samples);

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Starts the sound now, once, mixed with whatever already sounds.
  virtual void play(std::shared_ptr<const Sound> sound) = 0;
};

}  // namespace pelkin::runtime
