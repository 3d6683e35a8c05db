#pragma once
// What the drawing code hands to the file writers: colour-mapped pictures, the photograph with
// its cut-outs, and the encoded sounds. Plain values; no file format is known here.

#include <cstdint>
#include <string>
#include <vector>

namespace pelkin::make {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// An 8-bit colour-mapped picture: a colour table (straight, not premultiplied, alpha 0 or 255)
// and one table index per pixel, rows from top to bottom.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> palette;
  std::vector<std::uint8_t> pixels;  // width * height
  Rgba at(int x, int y) const { return palette[pixels[static_cast<std::size_t>(y) * width + x]]; }
};

// One step of a closed outline, in shape twips, absolute coordinates. A curve is quadratic:
// its control point (cx, cy), then its end point (x, y).
struct PathOp {
  enum Kind { Move, Line, Curve } kind = Move;
  int x = 0, y = 0;
  int cx = 0, cy = 0;
};

// Maps photograph pixels (u, v) into shape twips: x = a*u + c*v + tx, y = b*u + d*v + ty.
struct FillMatrix {
  double a = 20, b = 0, c = 0, d = 20;
  int tx = 0, ty = 0;
};

// A cut-out of the photograph: the outline around the tadpole, filled with the photograph as a
// repeating bitmap fill under `fill`.
struct CutOut {
  std::vector<PathOp> outline;
  FillMatrix fill;
};

// The photograph as an abbreviated JPEG: tables-only stream and image stream.
struct Photograph {
  int width = 800;
  int height = 600;
  std::vector<std::uint8_t> tables;  // SOI, DQT, DHT, EOI
  std::vector<std::uint8_t> image;   // SOI, SOF0, SOS, data, EOI: no tables
};

// MP3 frames back to back, no ID3 tag and no Info frame.
struct Mp3 {
  int rate = 44100;
  int channels = 2;
  std::uint32_t sample_count = 0;  // samples per channel, as the movie declares it
  int frame_count = 0;
  std::vector<std::uint8_t> frames;
};

}  // namespace pelkin::make
