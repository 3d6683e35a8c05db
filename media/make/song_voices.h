#pragma once
// The instruments of the title song, made by additive synthesis: each note is a few sine
// partials under envelopes, laid into a stereo mix at a place between the speakers.

#include <cstdint>
#include <vector>

namespace pelkin::make::song {

inline constexpr int kRate = 44100;

// Two channels of float samples, full scale 1.0, and room for one note being made.
struct Mix {
  std::vector<float> left, right;
  std::vector<double> note;
  explicit Mix(std::size_t samples) : left(samples, 0.f), right(samples, 0.f) {}
  std::size_t size() const { return left.size(); }
};

enum class Voice {
  Flute,  // the tune: soft, breathy, with a slow vibrato
  Bell,   // celesta-like: bright strike, long ringing partials
  Keys,   // electric piano for the chords
  Reed,   // clarinet-like: hollow (odd partials), for the second voice
  Bass,   // a plucked bass
};

// Where and how loud a note sounds: `pan` from -1 (left) to 1 (right).
struct Placement {
  double gain = 1;
  double pan = 0;
};

// Lays one note (MIDI note number) into the mix, starting at sample `start` and held for
// `length` samples; ringing voices sound on past the note's end.
void play_note(Mix& mix, Voice voice, std::size_t start, std::size_t length, int midi, Placement at);

// The drum kit: a soft low kick, a light hand clap and a shaker.
void play_kick(Mix& mix, std::size_t start, Placement at);
void play_clap(Mix& mix, std::size_t start, Placement at);
void play_shaker(Mix& mix, std::size_t start, Placement at);

// Adds a small room's reverberation of the whole mix, `wet` of it.
void add_room(Mix& mix, double wet);

}  // namespace pelkin::make::song
