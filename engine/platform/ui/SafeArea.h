// The part of the screen clear of notches, rounded corners and system bars, as insets from each edge.
#pragma once
#include "platform/ui/RectFrame.h"

namespace kr {

class Canvas;

struct SafeInsets {
  float left = 0, right = 0, bottom = 0, top = 0;  // screen pixels
  bool operator==(const SafeInsets&) const = default;
};

// None until the window (or a test) says otherwise. Rect transforms with `keepInSafeArea` set that sit
// directly on a root canvas are laid out in the canvas shrunk by these insets.
class SafeArea {
 public:
  static void Set(const SafeInsets& pixels);
  static SafeInsets Get();
  static void Reset() { Set(SafeInsets{}); }
  // The canvas's frame less the insets, in that canvas's units.
  static RectFrame Inside(const RectFrame& canvasFrame, const Canvas& canvas);
};

}  // namespace kr
