// The title screen's song: a cheerful tune in C major at 120 beats a minute, for children. Four
// bars of introduction, then the tune (A), an answering part (B), the tune again in two voices,
// a gentler middle part (C), the tune a last time with everything, and a short ending. Under
// the tune: a plucked bass on the first and third beats, electric-piano chords on the second and
// fourth, a celesta's broken chords, and a light kick, clap and shaker.
//
// The song is encoded to 3,553 MPEG-1 frames exactly: LAME turns L input samples into
// ceil((L + 1152) / 1152) frames, so the input is 3,552 frames' worth of samples.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/make/drawings.h"
#include "media/make/mp3_encode.h"
#include "media/make/song_voices.h"

namespace pelkin::make {
namespace {

using namespace song;

constexpr std::size_t kEighth = kRate / 4;  // 120 beats a minute: a quaver is a quarter second
constexpr std::size_t kBar = 8 * kEighth;
constexpr std::size_t kSongSamples = 3552 * 1152;

// ---- The score ----------------------------------------------------------------------------

// The tune in bars separated by '|': notes like "G4", "F#5" or "R" (a rest), each lasting one
// quaver unless followed by "/n" for n quavers. Every bar holds eight quavers.
struct Note {
  int midi;   // -1 for a rest
  int start;  // quavers from the beginning of the part
  int length;
};

int parse_pitch(const std::string& token) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.empty() || token[0] < 'A' || token[0] > 'G')
    throw std::logic_error("song: bad note '" + token + "'");
  int pc = kSteps[token[0] - 'A'];
  std::size_t at = 1;
  if (at < token.size() && token[at] == '#') {
    ++pc;
    ++at;
  } else if (at < token.size() && token[at] == 'b') {
    --pc;
    ++at;
  }
  if (at >= token.size() || token[at] < '0' || token[at] > '9')
    throw std::logic_error("song: bad note '" + token + "'");
  return 12 * (token[at] - '0' + 1) + pc;
}

std::vector<Note> parse_tune(const std::string& text) {
  std::vector<Note> notes;
  std::string spaced;
  for (char c : text) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  std::istringstream in(spaced);
  std::string token;
  int at = 0, bar_start = 0, bar = 0;
  const auto end_bar = [&] {
    if (at - bar_start != 8) {
      throw std::logic_error("song: bar " + std::to_string(bar + 1) + " of '" + text.substr(0, 24) +
                             "...' holds " + std::to_string(at - bar_start) + " quavers");
    }
    bar_start = at;
    ++bar;
  };
  while (in >> token) {
    if (token == "|") {
      end_bar();
      continue;
    }
    int length = 1;
    const std::size_t slash = token.find('/');
    if (slash != std::string::npos) {
      length = std::stoi(token.substr(slash + 1));
      token = token.substr(0, slash);
    }
    notes.push_back({token == "R" ? -1 : parse_pitch(token), at, length});
    at += length;
  }
  if (at != bar_start) end_bar();
  return notes;
}

// Chords, one or two to a bar, bars separated by '|': "C", "Am", "G7", "D7"...
struct Chord {
  int root;                // pitch class
  std::vector<int> tones;  // pitch classes, root first
  int start;               // quavers from the beginning of the part
  int length;
};

std::vector<Chord> parse_chords(const std::string& text) {
  std::vector<Chord> chords;
  std::istringstream bars(text);
  std::string bar_text;
  int bar = 0;
  while (std::getline(bars, bar_text, '|')) {
    std::istringstream in(bar_text);
    std::vector<std::string> names;
    for (std::string name; in >> name;) names.push_back(name);
    if (names.empty() || names.size() > 2)
      throw std::logic_error("song: bar with " + std::to_string(names.size()) + " chords");
    const int each = 8 / static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      const int root = parse_pitch(name.substr(0, name.size() > 1 && name[1] == '#' ? 2 : 1) + "4") % 12;
      const std::string kind = name.substr(name.size() > 1 && name[1] == '#' ? 2 : 1);
      std::vector<int> steps;
      if (kind.empty()) {
        steps = {0, 4, 7};
      } else if (kind == "m") {
        steps = {0, 3, 7};
      } else if (kind == "7") {
        steps = {0, 4, 7, 10};
      } else {
        throw std::logic_error("song: unknown chord '" + name + "'");
      }
      Chord chord{root, {}, bar * 8 + static_cast<int>(i) * each, each};
      for (int step : steps) chord.tones.push_back((root + step) % 12);
      chords.push_back(chord);
    }
    ++bar;
  }
  return chords;
}

// The tune (A): a rising call, answered, twice; the second time it comes home to C.
const char* const kTuneA =
    "G4 C5 E5 G5 A5/2 G5/2 | E5 E5 C5 E5 A4/4 | F5 A5 G5 F5 E5/2 D5/2 | D5 E5 F5 D5 G5/4 |"
    "G4 C5 E5 G5 A5/2 G5/2 | C6 B5 A5 G5 E5/4 | F5/2 A5 F5 D5/2 B4/2 | C5/6 R/2";
const char* const kChordsA = "C | Am | F | G | C | Am | Dm G | C";

// The answer (B): skipping repeated notes, climbing to D and back to G to lead into the tune.
const char* const kTuneB =
    "A5 A5 A5/2 G5 F5 A5/2 | G5 G5 G5/2 E5 C5 E5/2 | D5 E5 F5 G5 B5/2 A5 G5 | G5/4 E5/2 R/2 |"
    "A5 A5 A5/2 C6 A5 F5/2 | G5 G5 G5/2 E5 G5 C6/2 | A5/2 F#5 A5 D6/2 C6/2 | B5/2 A5/2 G5/2 D5/2";
const char* const kChordsB = "F | C | G | C | F | C | D7 | G";

// The middle (C): longer notes, in the minor chords, stepping down to G for the way back.
const char* const kTuneC =
    "C6/3 B5 A5/2 E5/2 | G5/3 E5 B4/4 | A5/3 G5 F5/2 C5/2 | E5/6 G5/2 |"
    "F5/2 E5 F5 A5/2 D6/2 | B5/2 A5 B5 G5/4 | G5/2 E5/2 A5/2 C6/2 | A5/2 F5/2 D5/2 G4/2";
const char* const kChordsC = "Am | Em | F | C | Dm | G | Em Am | Dm G";

const char* const kChordsIntro = "C | Am | F | G";
const char* const kTuneEnd = "A5/2 C6/2 B5/2 D6/2 | C6/8";
const char* const kChordsEnd = "F G";  // then a bar of C

// ---- The arrangement ----------------------------------------------------------------------

std::size_t at_quaver(int bar, int quaver) {
  return static_cast<std::size_t>(bar) * kBar + static_cast<std::size_t>(quaver) * kEighth;
}

// The note `steps` scale degrees below `midi` in C major (chromatic notes go down a minor third).
int diatonic_below(int midi, int steps) {
  static const int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  const int pc = midi % 12;
  const auto found = std::find(std::begin(kScale), std::end(kScale), pc);
  if (found == std::end(kScale)) return midi - 3;
  const int degree = static_cast<int>(found - std::begin(kScale));
  const int below = degree - steps;
  const int octave_shift = below < 0 ? -12 : 0;
  return midi - pc + kScale[(below + 7) % 7] + octave_shift;
}

// The lowest note of pitch class `pc` at or above `from`.
int at_or_above(int pc, int from) {
  return from + ((pc - from % 12) + 12) % 12;
}

void play_tune(Mix& mix, const std::vector<Note>& tune, int bar, Voice voice, Placement at,
               int transpose = 0) {
  for (const Note& n : tune) {
    if (n.midi < 0) continue;
    // Notes are played a touch shorter than written, so repeated notes are heard apart.
    const std::size_t length = static_cast<std::size_t>(n.length) * kEighth - kEighth / 6;
    play_note(mix, voice, at_quaver(bar, n.start), length, n.midi + transpose, at);
  }
}

void play_harmony(Mix& mix, const std::vector<Note>& tune, int bar, Voice voice, Placement at) {
  for (const Note& n : tune) {
    if (n.midi < 0) continue;
    const std::size_t length = static_cast<std::size_t>(n.length) * kEighth - kEighth / 6;
    play_note(mix, voice, at_quaver(bar, n.start), length, diatonic_below(n.midi, 2), at);
  }
}

// Off-beat chords on the second and fourth beats, in close position between A3 and G#4.
void play_stabs(Mix& mix, const std::vector<Chord>& chords, int bar, Placement at) {
  for (const Chord& c : chords) {
    for (int q = c.start; q < c.start + c.length; ++q) {
      if (q % 4 != 2) continue;
      for (int pc : c.tones) {
        play_note(mix, Voice::Keys, at_quaver(bar, q), kEighth * 3 / 2, at_or_above(pc, 57), at);
      }
    }
  }
}

// Held chords, a bar or half a bar long, for the quieter middle part and the end.
void play_pads(Mix& mix, const std::vector<Chord>& chords, int bar, Placement at) {
  for (const Chord& c : chords) {
    for (int pc : c.tones) {
      play_note(mix, Voice::Keys, at_quaver(bar, c.start),
                static_cast<std::size_t>(c.length) * kEighth - kEighth / 4, at_or_above(pc, 55), at);
    }
  }
}

// The bass: the root on the first beat of each chord and, when the chord lasts the whole bar,
// the fifth on the third beat and a softer octave on the last half-beat leading on. `held`
// instead holds each root for the chord's length.
void play_bass(Mix& mix, const std::vector<Chord>& chords, int bar, Placement at, bool held = false) {
  for (const Chord& c : chords) {
    const int root = at_or_above(c.root, 36);
    if (held) {
      play_note(mix, Voice::Bass, at_quaver(bar, c.start),
                static_cast<std::size_t>(c.length) * kEighth - kEighth / 4, root, at);
      continue;
    }
    play_note(mix, Voice::Bass, at_quaver(bar, c.start), kEighth * 3, root, at);
    if (c.length == 8) {
      play_note(mix, Voice::Bass, at_quaver(bar, c.start + 4), kEighth * 2, root + 7, at);
      play_note(mix, Voice::Bass, at_quaver(bar, c.start + 7), kEighth * 3 / 4, root + 12,
                {at.gain * 0.7, at.pan});
    }
  }
}

// The celesta's broken chords, one note a quaver: root, third, fifth, octave, and back down.
void play_arpeggio(Mix& mix, const std::vector<Chord>& chords, int bar, int from, Placement at) {
  static const int kPattern[] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (const Chord& c : chords) {
    const int root = at_or_above(c.root, from);
    std::vector<int> tones = {root, at_or_above(c.tones[1], root), at_or_above(c.tones[2], root), root + 12};
    for (int q = c.start; q < c.start + c.length; ++q) {
      play_note(mix, Voice::Bell, at_quaver(bar, q), kEighth,
                tones[static_cast<std::size_t>(kPattern[q % 8])], at);
    }
  }
}

enum class Beat { ShakerOnly, Light, Full };

void play_drums(Mix& mix, int bar, int bars, Beat beat) {
  for (int b = bar; b < bar + bars; ++b) {
    for (int q = 0; q < 8; ++q) {
      // The shaker leans on the off-beats.
      play_shaker(mix, at_quaver(b, q), {q % 2 == 1 ? 0.11 : 0.06, 0.45});
      if (beat == Beat::ShakerOnly) continue;
      if (q == 0 || (beat == Beat::Full && q == 4)) play_kick(mix, at_quaver(b, q), {0.5, 0});
      if (beat == Beat::Full && (q == 2 || q == 6)) play_clap(mix, at_quaver(b, q), {0.13, -0.15});
    }
  }
}

// Scales the mix so its loudest sample sits at `peak`, fades out the last `fade` samples, and
// turns it into interleaved 16-bit samples.
std::vector<std::int16_t> to_pcm(const Mix& mix, double peak, std::size_t fade) {
  float loudest = 0;
  for (std::size_t i = 0; i < mix.size(); ++i)
    loudest = std::max({loudest, std::abs(mix.left[i]), std::abs(mix.right[i])});
  const double scale = loudest > 0 ? peak / loudest : 0;
  std::vector<std::int16_t> pcm(mix.size() * 2);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    double g = scale;
    if (i + fade >= mix.size()) g *= static_cast<double>(mix.size() - i) / static_cast<double>(fade);
    pcm[2 * i] = static_cast<std::int16_t>(std::lround(std::clamp(mix.left[i] * g, -1.0, 1.0) * 32767));
    pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(mix.right[i] * g, -1.0, 1.0) * 32767));
  }
  return pcm;
}

}  // namespace

Mp3 make_song() {
  const auto tune_a = parse_tune(kTuneA), tune_b = parse_tune(kTuneB), tune_c = parse_tune(kTuneC);
  const auto tune_end = parse_tune(kTuneEnd);
  const auto chords_a = parse_chords(kChordsA), chords_b = parse_chords(kChordsB);
  const auto chords_c = parse_chords(kChordsC), chords_intro = parse_chords(kChordsIntro);
  const auto chords_end = parse_chords(kChordsEnd), last_chord = parse_chords("C");

  Mix mix(kSongSamples);
  const Placement flute{0.34, 0.08}, bell_double{0.1, -0.4}, reed{0.17, 0.38}, stabs{0.07, -0.22};
  const Placement bass{0.34, 0}, arpeggio{0.085, -0.5};

  // Introduction: the celesta alone, then bass, chords and the beat join in.
  play_arpeggio(mix, chords_intro, 0, 60, arpeggio);
  play_drums(mix, 0, 2, Beat::ShakerOnly);
  const auto intro_second_half = parse_chords("F | G");
  play_bass(mix, intro_second_half, 2, bass);
  play_stabs(mix, intro_second_half, 2, stabs);
  play_drums(mix, 2, 2, Beat::Light);

  // The tune, then the answer, on the flute with the celesta doubling it an octave up.
  const auto accompany = [&](const std::vector<Chord>& chords, int bar, Beat beat) {
    play_bass(mix, chords, bar, bass);
    play_stabs(mix, chords, bar, stabs);
    play_drums(mix, bar, 8, beat);
  };
  play_tune(mix, tune_a, 4, Voice::Flute, flute);
  play_tune(mix, tune_a, 4, Voice::Bell, bell_double, 12);
  accompany(chords_a, 4, Beat::Full);
  play_tune(mix, tune_b, 12, Voice::Flute, flute);
  play_tune(mix, tune_b, 12, Voice::Bell, bell_double, 12);
  accompany(chords_b, 12, Beat::Full);

  // The tune again, the clarinet a third below.
  play_tune(mix, tune_a, 20, Voice::Flute, flute);
  play_harmony(mix, tune_a, 20, Voice::Reed, reed);
  accompany(chords_a, 20, Beat::Full);

  // The middle part: the celesta sings, the flute an octave lower and softer, over held chords.
  play_tune(mix, tune_c, 28, Voice::Bell, {0.26, -0.1});
  play_tune(mix, tune_c, 28, Voice::Flute, {0.14, 0.2}, -12);
  play_pads(mix, chords_c, 28, {0.05, -0.25});
  play_bass(mix, chords_c, 28, bass, true);
  play_arpeggio(mix, chords_c, 28, 72, {0.04, -0.55});
  play_drums(mix, 28, 8, Beat::Light);

  // The tune a last time with everything.
  play_tune(mix, tune_a, 36, Voice::Flute, flute);
  play_tune(mix, tune_a, 36, Voice::Bell, bell_double, 12);
  play_harmony(mix, tune_a, 36, Voice::Reed, reed);
  accompany(chords_a, 36, Beat::Full);

  // The ending: up to the high C, held over the last chord while everything rings out.
  play_tune(mix, tune_end, 44, Voice::Flute, flute);
  play_tune(mix, tune_end, 44, Voice::Bell, {0.16, -0.4});
  play_harmony(mix, tune_end, 44, Voice::Reed, reed);
  play_stabs(mix, chords_end, 44, stabs);
  play_bass(mix, chords_end, 44, bass);
  play_pads(mix, last_chord, 45, {0.07, -0.22});
  play_note(mix, Voice::Bass, at_quaver(45, 0), 6 * kEighth, 36, bass);
  const int rising[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) play_note(mix, Voice::Bell, at_quaver(45, i), kEighth, rising[i], arpeggio);
  play_kick(mix, at_quaver(44, 0), {0.5, 0});
  play_kick(mix, at_quaver(44, 4), {0.5, 0});
  play_kick(mix, at_quaver(45, 0), {0.5, 0});
  play_clap(mix, at_quaver(45, 0), {0.13, -0.15});

  add_room(mix, 1.0);
  const std::vector<std::int16_t> pcm = to_pcm(mix, 0.84, kRate / 2);
  Mp3 mp3 = encode_mp3(pcm, {kRate, 2, 128, 5});
  if (mp3.frame_count != 3553) {
    throw std::logic_error("song: " + std::to_string(mp3.frame_count) + " MP3 frames instead of 3553");
  }
  return mp3;
}

}  // namespace pelkin::make
