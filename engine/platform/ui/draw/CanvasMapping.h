// From a canvas's units (origin bottom left, y up) to the frame's pixels (origin top left, y down).
#pragma once
#include "platform/core/Math.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Rect.h"

namespace kr {

class Canvas;

struct CanvasMapping {
  float scaleX = 1.0f, scaleY = 1.0f;  // pixels per canvas unit
  float frameHeight = 1.0f;

  // `canvas` is laid out for Input's screen; a frame of another size (a smaller screenshot) is stretched to it.
  static CanvasMapping For(const Canvas& canvas, int frameWidth, int frameHeight);

  PixelRect ToPixels(const Rect& r) const {
    return {r.x * scaleX, frameHeight - (r.y + r.height) * scaleY, r.width * scaleX, r.height * scaleY};
  }
  Vec2 ToPixels(const Vec2& p) const { return {p.x * scaleX, frameHeight - p.y * scaleY}; }
  float Length(float units) const { return units * (scaleX + scaleY) * 0.5f; }
};

}  // namespace kr
