// The song's instruments. Every voice is a handful of sine partials, each with its own strength
// and decay, under an attack and release envelope short enough to keep notes crisp and long
// enough not to click. Noise for the drums comes from a fixed-seed generator, so every run
// makes the same samples.

#include "media/make/song_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pelkin::make::song {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Partial {
  double ratio;  // of the note's frequency
  double amp;
  double decay;  // seconds to fall to 1/e; 0: held while the note is held
};

struct Shape {
  std::array<Partial, 6> partials;
  int partial_count;
  double attack;   // seconds
  double release;  // seconds after the note's end (or, for ringing voices, the fade at the end)
  bool rings;      // sounds on after the note's end until its partials have decayed
  double ring;     // how long a ringing note lasts, seconds
  double vibrato;  // depth, fraction of the frequency
  double level;    // overall loudness of the voice
};

const Shape& shape(Voice voice) {
  // clang-format off
  static const Shape flute{.partials = {{{1, 1, 0}, {2, 0.32, 0}, {3, 0.16, 0}, {4, 0.06, 0}, {5, 0.03, 0}}},
                           .partial_count = 5, .attack = 0.035, .release = 0.11, .rings = false, .ring = 0,
                           .vibrato = 0.0045, .level = 0.9};
  static const Shape bell{.partials = {{{1, 1, 1.1}, {2, 0.42, 0.55}, {3, 0.16, 0.3}, {4.07, 0.12, 0.16},
                                        {5.4, 0.05, 0.08}}},
                          .partial_count = 5, .attack = 0.002, .release = 0.08, .rings = true, .ring = 1.6,
                          .vibrato = 0, .level = 0.8};
  static const Shape keys{.partials = {{{1, 1, 1.4}, {2, 0.38, 0.7}, {3, 0.14, 0.45}, {4, 0.07, 0.3},
                                        {5, 0.03, 0.2}}},
                          .partial_count = 5, .attack = 0.005, .release = 0.08, .rings = false, .ring = 0,
                          .vibrato = 0, .level = 0.8};
  static const Shape reed{.partials = {{{1, 1, 0}, {2, 0.08, 0}, {3, 0.36, 0}, {5, 0.16, 0}, {7, 0.07, 0}}},
                          .partial_count = 5, .attack = 0.045, .release = 0.1, .rings = false, .ring = 0,
                          .vibrato = 0.003, .level = 0.7};
  static const Shape bass{.partials = {{{1, 1, 0.9}, {2, 0.5, 0.45}, {3, 0.22, 0.25}, {4, 0.1, 0.15}}},
                          .partial_count = 4, .attack = 0.006, .release = 0.07, .rings = false, .ring = 0,
                          .vibrato = 0, .level = 1.0};
  // clang-format on
  switch (voice) {
    case Voice::Flute:
      return flute;
    case Voice::Bell:
      return bell;
    case Voice::Keys:
      return keys;
    case Voice::Reed:
      return reed;
    case Voice::Bass:
      return bass;
  }
  return flute;
}

double frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Constant-power panning.
std::pair<float, float> pan_gains(Placement at) {
  const double angle = (std::clamp(at.pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  return {static_cast<float>(at.gain * std::cos(angle)), static_cast<float>(at.gain * std::sin(angle))};
}

void lay(Mix& mix, std::size_t start, const std::vector<double>& sound, Placement at) {
  const auto [gl, gr] = pan_gains(at);
  const std::size_t n = std::min(sound.size(), start < mix.size() ? mix.size() - start : 0);
  for (std::size_t i = 0; i < n; ++i) {
    mix.left[start + i] += gl * static_cast<float>(sound[i]);
    mix.right[start + i] += gr * static_cast<float>(sound[i]);
  }
}

struct Noise {
  std::uint32_t state;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / double(0x800000) - 1;
  }
};

// Each drum hit takes its noise from a generator seeded by where the hit falls, so the same
// song comes out of every call.
Noise drum_noise(std::size_t start, std::uint32_t drum) {
  Noise noise{static_cast<std::uint32_t>(start) * 2654435761u ^ drum};
  if (noise.state == 0) noise.state = 1;
  for (int i = 0; i < 4; ++i) noise.next();
  return noise;
}

}  // namespace

void play_note(Mix& mix, Voice voice, std::size_t start, std::size_t length, int midi, Placement at) {
  const Shape& s = shape(voice);
  const double f0 = frequency(midi);
  const auto attack = static_cast<std::size_t>(s.attack * kRate);
  const auto release = static_cast<std::size_t>(s.release * kRate);
  const std::size_t held = s.rings ? std::max(length, static_cast<std::size_t>(s.ring * kRate)) : length;
  const std::size_t total = held + release;
  // A vibrato that creeps in after the attack: the frequency's bend at sample i.
  const auto bend = [&](std::size_t i) {
    if (s.vibrato <= 0) return 1.0;
    const double t = static_cast<double>(i) / kRate;
    return 1 + s.vibrato * std::clamp((t - 0.18) / 0.3, 0.0, 1.0) * std::sin(kTwoPi * 5.2 * t);
  };

  std::vector<double>& sound = mix.note;
  sound.assign(total, 0.0);
  // Higher notes are a little softer in their upper partials, so the top stays sweet.
  const double brightness = std::clamp(1.3 - (midi - 60) / 40.0, 0.6, 1.3);
  for (int k = 0; k < s.partial_count; ++k) {
    const Partial& p = s.partials[static_cast<std::size_t>(k)];
    const double f = f0 * p.ratio;
    if (f > 15000) continue;  // above what the encoder keeps
    const double step = kTwoPi * f / kRate;
    const double fall = p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0;
    double amp = p.amp * (k == 0 ? 1.0 : brightness);
    // The partial turns as a unit vector (c, s) rotated by the step each sample; the step is
    // taken afresh (with the vibrato's bend) and the vector's length restored every block.
    double c = 1, sn = 0;
    constexpr std::size_t kBlock = 32;
    double* out = sound.data();
    for (std::size_t from = 0; from < total; from += kBlock) {
      const double turn = step * bend(from);
      const double cw = std::cos(turn), sw = std::sin(turn);
      const double norm = 1 / std::sqrt(c * c + sn * sn);
      c *= norm;
      sn *= norm;
      const std::size_t to = std::min(total, from + kBlock);
      for (std::size_t i = from; i < to; ++i) {
        out[i] += amp * sn;
        const double nc = c * cw - sn * sw;
        sn = sn * cw + c * sw;
        c = nc;
        amp *= fall;
      }
    }
  }
  // The envelope shared by all partials: a rounded attack, then the release after the note.
  for (std::size_t i = 0; i < attack && i < total; ++i) {
    sound[i] *= std::sin(0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(attack));
  }
  for (std::size_t i = held; i < total; ++i) {
    const double t = static_cast<double>(i - held) / static_cast<double>(release);
    sound[i] *= 0.5 * (1 + std::cos(std::numbers::pi * t));
  }
  lay(mix, start, sound, {at.gain * s.level, at.pan});
}

void play_kick(Mix& mix, std::size_t start, Placement at) {
  const auto n = static_cast<std::size_t>(0.35 * kRate);
  std::vector<double>& sound = mix.note;
  sound.assign(n, 0.0);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 48 + 80 * std::exp(-t / 0.035);  // a quick drop in pitch: the thump
    phase += kTwoPi * f / kRate;
    const double attack = std::min(1.0, t / 0.002);
    sound[i] = attack * std::exp(-t / 0.11) * std::sin(phase);
  }
  lay(mix, start, sound, at);
}

void play_clap(Mix& mix, std::size_t start, Placement at) {
  const auto n = static_cast<std::size_t>(0.2 * kRate);
  std::vector<double>& sound = mix.note;
  sound.assign(n, 0.0);
  Noise noise = drum_noise(start, 0xC1A9u);
  // Noise through a two-pole band-pass around 1.4 kHz, struck three times in quick succession.
  const double f = 1400, q = 1.6;
  const double w = kTwoPi * f / kRate, alpha = std::sin(w) / (2 * q);
  const double b0 = alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = std::exp(-t / 0.05);
    for (double strike : {0.0, 0.011, 0.022}) {
      if (t >= strike && t < strike + 0.011) env += 0.8 * std::exp(-(t - strike) / 0.004);
    }
    const double x = noise.next();
    const double y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    sound[i] = 2.2 * env * y;
  }
  lay(mix, start, sound, at);
}

void play_shaker(Mix& mix, std::size_t start, Placement at) {
  const auto n = static_cast<std::size_t>(0.09 * kRate);
  std::vector<double>& sound = mix.note;
  sound.assign(n, 0.0);
  Noise noise = drum_noise(start, 0x5A4Bu);
  double previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = noise.next();
    const double high = x - previous;  // a first difference: only the hiss is left
    previous = x;
    const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.022);
    sound[i] = 0.6 * env * high;
  }
  lay(mix, start, sound, at);
}

void add_room(Mix& mix, double wet) {
  // Schroeder's reverberator: four damped comb filters in parallel and two all-pass filters in
  // series per side, the right side's delays a little longer so the two sides differ.
  struct Comb {
    std::vector<double> line;
    std::size_t at = 0;
    double store = 0;
    double process(double x) {
      const double y = line[at];
      store = y * 0.7 + store * 0.3;
      line[at] = x + store * 0.8;
      if (++at == line.size()) at = 0;
      return y;
    }
  };
  struct AllPass {
    std::vector<double> line;
    std::size_t at = 0;
    double process(double x) {
      const double delayed = line[at];
      const double y = delayed - x;
      line[at] = x + delayed * 0.5;
      if (++at == line.size()) at = 0;
      return y;
    }
  };
  const std::size_t comb_lengths[] = {1116, 1188, 1277, 1356};
  const std::size_t allpass_lengths[] = {556, 441};
  std::vector<double> send(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) send[i] = 0.5 * (mix.left[i] + mix.right[i]);
  for (int side = 0; side < 2; ++side) {
    const std::size_t spread = side == 0 ? 0 : 23;
    std::vector<Comb> combs;
    for (std::size_t length : comb_lengths) combs.push_back({std::vector<double>(length + spread, 0.0)});
    std::vector<AllPass> allpasses;
    for (std::size_t length : allpass_lengths)
      allpasses.push_back({std::vector<double>(length + spread, 0.0)});
    std::vector<float>& out = side == 0 ? mix.left : mix.right;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      double y = 0;
      for (Comb& c : combs) y += c.process(send[i]);
      for (AllPass& a : allpasses) y = a.process(y);
      out[i] = static_cast<float>(out[i] + wet * 0.06 * y);
    }
  }
}

}  // namespace pelkin::make::song
