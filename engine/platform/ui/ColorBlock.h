// The tints a control lays on its target graphic in each state.
#pragma once
#include "platform/core/Math.h"

namespace kr {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // kept for completeness: a phone has no hover
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of unscaled time
};

}  // namespace kr
