// The pond water behind the tadpole: greenish-brown, with slow changes of depth and colour, a
// faint net of light from the surface, rings of ripples, and specks of light and dirt. Fixed-seed
// noise only, so every run paints the same water.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "media/make/photograph.h"

namespace pelkin::make {
namespace {

std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return (hash(x, y, seed) & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise in 0..1 with a feature size of one unit.
double noise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Several octaves of noise, 0..1.
double fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, seed + static_cast<std::uint32_t>(i) * 101);
    total += amp;
    x = x * 2.03 + 17.1;
    y = y * 2.03 - 9.7;
    amp *= 0.5;
  }
  return sum / total;
}

double smoothstep(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

struct Rng {
  std::uint32_t state;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / double(0x1000000);
  }
};

// Adds a soft round spot of `colour` with a Gaussian fall-off.
void spot(std::vector<float>& rgb, double cx, double cy, double radius, const double colour[3],
          double alpha) {
  const int r = static_cast<int>(std::ceil(radius * 3));
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
    if (y < 0 || y >= kPhotoHeight) continue;
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      if (x < 0 || x >= kPhotoWidth) continue;
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double k = alpha * std::exp(-(dx * dx + dy * dy) / (2 * radius * radius));
      float* p = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<float>(p[c] + (colour[c] - p[c]) * k);
    }
  }
}

}  // namespace

void paint_water(std::vector<float>& rgb) {
  rgb.assign(static_cast<std::size_t>(kPhotoWidth) * kPhotoHeight * 3, 0.f);
  // Ripples spread from where the tail has just beaten, and more faintly from an older stroke.
  const PhotoPoint tail = tadpole::to_photo(tadpole::kLength - 10, 0);
  const struct Ring {
    double x, y, wavelength, reach, strength;
  } rings[] = {{tail.x - 6, tail.y + 4, 22, 100, 1.0}, {150, 480, 26, 110, 0.5}};

  for (int y = 0; y < kPhotoHeight; ++y) {
    for (int x = 0; x < kPhotoWidth; ++x) {
      const double fx = x, fy = y;
      // Depth and colour: darker olive at the top left, muddier and lighter towards the lower
      // right, with slow blotches of green and brown.
      const double depth =
          std::clamp(0.35 + 0.4 * (fx / kPhotoWidth) * 0.6 + 0.4 * (fy / kPhotoHeight) * 0.8 +
                         0.45 * (fbm(fx / 260, fy / 260, 11, 4) - 0.5),
                     0.0, 1.0);
      const double hue = fbm(fx / 170 + 40, fy / 170, 23, 4);
      double r = 58 + 58 * depth, g = 62 + 44 * depth, b = 30 + 22 * depth;
      r += (hue - 0.5) * 44;  // brown where the noise is high, greener where low
      g += (0.5 - hue) * 18;
      // Fine silt texture.
      const double silt = fbm(fx / 9, fy / 9, 37, 3) - 0.5;
      r += silt * 12;
      g += silt * 11;
      b += silt * 7;
      // Light broken by the surface into a loose net of brighter threads on the bottom.
      const double wx = fx / 85 + 1.6 * fbm(fx / 150, fy / 150, 51, 3);
      const double wy = fy / 85 + 1.6 * fbm(fx / 150 + 9, fy / 150, 53, 3);
      const double thread = std::pow(1 - std::abs(2 * fbm(wx, wy, 61, 2) - 1), 10) *
                            smoothstep(0.35, 0.75, fbm(fx / 200 + 3, fy / 200, 67, 2));
      r += 16 * thread;
      g += 17 * thread;
      b += 9 * thread;
      // Ripple rings: swells lit from the upper left, so each ring is bright on the side that
      // faces the light and dark on the other, with a broken glint along its crest.
      double swell = 0, glint = 0;
      for (const Ring& ring : rings) {
        const double dx = fx - ring.x, dy = fy - ring.y;
        const double dist = std::sqrt(dx * dx + dy * dy);
        const double d = dist + 9 * (fbm(fx / 45, fy / 45, 71, 3) - 0.5);
        const double fade = ring.strength * std::exp(-d / ring.reach) * smoothstep(4, 30, d);
        const double phase = 2 * std::numbers::pi * d / ring.wavelength;
        const double facing = dist > 0 ? -(dx * 0.6 + dy * 0.8) / dist : 0;
        swell += fade * (std::cos(phase) * facing * 0.8 + std::sin(phase) * 0.3);
        glint += fade * std::pow(std::max(0.0, std::sin(phase)), 30) *
                 smoothstep(0.45, 0.8, fbm(fx / 12, fy / 12, 79, 2));
      }
      r += 12 * swell + 50 * glint;
      g += 13 * swell + 52 * glint;
      b += 9 * swell + 42 * glint;
      // Sky reflected towards the top edge.
      const double sky = 1 - smoothstep(0, 180, fy);
      r += 16 * sky;
      g += 20 * sky;
      b += 20 * sky;
      float* p = &rgb[(static_cast<std::size_t>(y) * kPhotoWidth + x) * 3];
      p[0] = static_cast<float>(r);
      p[1] = static_cast<float>(g);
      p[2] = static_cast<float>(b);
    }
  }

  // Specks: bright glints of the sun and floating motes, dark bits of dirt, and a few large, soft
  // out-of-focus lights.
  Rng rng{0x9E3779B9u};
  const double light[3] = {240, 244, 215};
  const double dirt[3] = {22, 24, 14};
  for (int i = 0; i < 260; ++i) {
    const double x = rng.next() * kPhotoWidth, y = rng.next() * kPhotoHeight;
    const double size = 0.4 + 1.1 * std::pow(rng.next(), 3);
    spot(rgb, x, y, size, light, 0.12 + 0.5 * std::pow(rng.next(), 2));
  }
  for (int i = 0; i < 160; ++i) {
    const double x = rng.next() * kPhotoWidth, y = rng.next() * kPhotoHeight;
    spot(rgb, x, y, 0.5 + 0.9 * rng.next(), dirt, 0.2 + 0.35 * rng.next());
  }
  for (int i = 0; i < 18; ++i) {
    const double x = rng.next() * kPhotoWidth, y = rng.next() * kPhotoHeight;
    spot(rgb, x, y, 4 + 7 * rng.next(), light, 0.06 + 0.08 * rng.next());
  }
}

}  // namespace pelkin::make
