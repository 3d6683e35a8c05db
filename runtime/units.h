#pragma once
// Twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.

namespace pelkin::runtime {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twips_to_px(int twips) {
  // Floor division, so that negative positions map to the pixel that holds them.
  return twips >= 0 ? twips / kTwipsPerPixel : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}
constexpr float px_to_twips(int px) { return static_cast<float>(px * kTwipsPerPixel); }

struct RectTw {
  int left = 0, top = 0, width = 0, height = 0;
};

struct RectPx {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend bool operator==(const RectPx&, const RectPx&) = default;
};

inline RectPx to_px(const RectTw& r) {
  return {twips_to_px(r.left), twips_to_px(r.top), twips_to_px(r.width), twips_to_px(r.height)};
}

inline RectPx intersect(const RectPx& a, const RectPx& b) {
  const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
  const int x1 = (a.x + a.w) < (b.x + b.w) ? a.x + a.w : b.x + b.w;
  const int y1 = (a.y + a.h) < (b.y + b.h) ? a.y + a.h : b.y + b.h;
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle holding both (an empty one counts for nothing).
inline RectPx bounding(const RectPx& a, const RectPx& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  const int x1 = (a.x + a.w) > (b.x + b.w) ? a.x + a.w : b.x + b.w;
  const int y1 = (a.y + a.h) > (b.y + b.h) ? a.y + a.h : b.y + b.h;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace pelkin::runtime
