// The running arrow beside the replay caption: a red push-button face with a blue arrow that
// runs to the left across it and comes in again at the right. The face is kFaceWidth pixels
// wide and each picture shifts the arrow one pixel further, so the pictures make one full turn.

#include <cstdlib>

#include "media/make/draw_signs_canvas.h"
#include "media/make/drawings.h"

namespace pelkin::make {
namespace {

constexpr int kWidth = 42, kHeight = 34;
constexpr int kLeft = 1, kRight = 40;        // the drawn columns
constexpr int kTop = 1, kBottom = 31;        // the drawn rows
constexpr int kFaceX = 2, kFaceWidth = 38;   // the face: columns 2..39
constexpr int kFaceY = 3, kFaceHeight = 26;  // rows 3..28

constexpr Rgba kRed{0xE0, 0x10, 0x10};
constexpr Rgba kLeftEdge{0xB8, 0x08, 0x08};
constexpr Rgba kPaleRim{0xFF, 0xD0, 0xD8};
constexpr Rgba kPink{0xFF, 0xA0, 0xB0};
constexpr Rgba kDarkRed{0x90, 0x00, 0x00};
constexpr Rgba kDeepRed{0x68, 0x00, 0x00};
constexpr Rgba kBlue{0x10, 0x30, 0xF0};
constexpr Rgba kLightBlue{0x70, 0xA0, 0xFF};
constexpr Rgba kNavy{0x00, 0x10, 0x80};
constexpr Rgba kClear{0, 0, 0, 0};

// The arrow when it has not moved, on face column u and face row v: its tip points left at
// column kTip; the head is kHead columns deep and grows one row up and down per column, the
// shaft is 9 rows high and ends at column kTail.
constexpr int kTip = 4, kHead = 9, kTail = 26, kMiddle = 12;

bool in_arrow(int u, int v) {
  const int along = u - kTip, off = std::abs(v - kMiddle);
  if (along >= 0 && along < kHead) return off <= along;
  return along >= kHead && u <= kTail && off <= 4;
}

// The face's colour at (u, v): red, or the arrow with a light rim along its upper edges and a
// dark one along its lower and right edges.
Rgba face_colour(int u, int v) {
  if (!in_arrow(u, v)) return kRed;
  if (!in_arrow(u, v - 1) || (v <= kMiddle && !in_arrow(u - 1, v))) return kLightBlue;
  if (!in_arrow(u, v + 1) || !in_arrow(u + 1, v) || !in_arrow(u - 1, v)) return kNavy;
  return kBlue;
}

IndexedImage draw_picture(int shift) {
  signs::Canvas c(kWidth, kHeight);
  const int w = kRight - kLeft + 1;
  c.fill_rect(kLeft, kTop, w, kBottom - kTop + 1, kLeftEdge);
  c.fill_rect(kLeft, kTop, w, 1, kPaleRim);                                   // the lit top edge
  c.fill_rect(kLeft, kTop + 1, w, kFaceY - kTop - 1, kPink);
  c.fill_rect(kFaceX + kFaceWidth, kTop + 1, 1, kFaceY + kFaceHeight - kTop - 1, kPink);  // right
  c.fill_rect(kLeft, kFaceY + kFaceHeight, w, 1, kDarkRed);                   // the shaded bottom
  c.fill_rect(kLeft, kFaceY + kFaceHeight + 1, w, kBottom - kFaceY - kFaceHeight, kDeepRed);
  for (int x : {kLeft, kRight}) {  // rounded corners
    c.put(x, kTop, kClear);
    c.put(x, kBottom, kClear);
  }
  for (int v = 0; v < kFaceHeight; ++v) {
    for (int x = 0; x < kFaceWidth; ++x) {
      c.put(kFaceX + x, kFaceY + v, face_colour((x + shift) % kFaceWidth, v));
    }
  }
  return c.indexed();
}

}  // namespace

std::vector<IndexedImage> draw_restart_arrow() {
  std::vector<IndexedImage> out;
  for (int k = 0; k < kFaceWidth; ++k) out.push_back(draw_picture(k));
  return out;
}

}  // namespace pelkin::make
