// Draws one UI text: laid out by the render module (rich-text tags included), with its outline or shadow.
#pragma once
#include "platform/render/TextLayout.h"

namespace kr {

class UiBatch;
class Text;
struct CanvasMapping;

class TextDrawer {
 public:
  // Outline width and shadow offset, in canvas units.
  static constexpr float kEffectDistance = 2.0f;

  // Returns the layout drawn (empty when nothing was), in pixels.
  static TextLayoutResult Draw(UiBatch& ui, const Text& text, const PixelRect& box, const CanvasMapping& mapping);
  // The layout alone, in pixels, as Draw would place it.
  static TextLayoutResult Layout(const Text& text, const PixelRect& box, const CanvasMapping& mapping);
};

}  // namespace kr
