// Draws one UI image: its icon or shape in its draw colour, cut to its fill amount.
#pragma once
#include "platform/render/TextLayout.h"

namespace kr {

class UiBatch;
class UiImage;
struct CanvasMapping;

// Fill: horizontal from the left, vertical from the bottom, radial from twelve o'clock clockwise.
class ImageDrawer {
 public:
  // A radial fill is built from strips about this many pixels wide.
  static constexpr float kRadialStripPixels = 2.0f;

  static void Draw(UiBatch& ui, const UiImage& image, const PixelRect& rect, const CanvasMapping& mapping);
};

}  // namespace kr
