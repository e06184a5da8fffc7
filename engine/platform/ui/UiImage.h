// A UI image: a sprite by name or a shape drawn in code (rect, rounded rect, circle, ring), partly filled.
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace kr {

enum class ImageShape { Rect, RoundedRect, Circle, Ring };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Known to scenarios and room files as "Image" (kr::Image is the render module's picture).
class UiImage : public Graphic {
 public:
  std::string sprite;  // empty: the shape in `color`
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 0.0f;   // RoundedRect, canvas units
  float ringThickness = 8.0f;  // Ring, canvas units
  float fillAmount = 1.0f;     // drawn clamped to 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
};

}  // namespace kr
