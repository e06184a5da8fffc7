/*
 * Holds one process-wide set of screen insets and cuts them out of a canvas frame on request. Set
 * stores pixels with negatives raised to zero; Inside converts them to canvas units at each call.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace kr {

namespace {
SafeInsets& Insets() {
  static SafeInsets insets;
  return insets;
}
}  // namespace

void SafeArea::Set(const SafeInsets& pixels) {
  SafeInsets& s = Insets();
  s.left = std::max(pixels.left, 0.0f);
  s.right = std::max(pixels.right, 0.0f);
  s.bottom = std::max(pixels.bottom, 0.0f);
  s.top = std::max(pixels.top, 0.0f);
}

SafeInsets SafeArea::Get() { return Insets(); }

RectFrame SafeArea::Inside(const RectFrame& canvasFrame, const Canvas& canvas) {
  const SafeInsets& s = Insets();
  if (s == SafeInsets{}) return canvasFrame;
  const float k = canvas.ScaleFactor();
  RectFrame f = canvasFrame;
  // Insets wider than the screen leave an empty rect in the middle rather than a negative one.
  const float width = std::max(f.local.width - (s.left + s.right) / k, 0.0f);
  const float height = std::max(f.local.height - (s.bottom + s.top) / k, 0.0f);
  // Must run before the width is overwritten. At scale factor 2, insets of 60 left and 20 right
  // turn a width of 400 into 360 and move x by 30.
  f.local.x += std::min(s.left / k, f.local.width - width);
  f.local.y += std::min(s.bottom / k, f.local.height - height);
  f.local.width = width;
  f.local.height = height;
  return f;
}

}  // namespace kr
