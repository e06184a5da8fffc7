/*
 * Maps linear progress to eased progress, pinned to 0 and 1 at the ends.
 */
#include "platform/tween/Ease.h"

namespace kr {

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutBack: {
      const float s = 1.70158f;
      float u = t - 1;
      // Overshoots before settling: t = 0.5 gives u = -0.5 and a result of about 1.088.
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

}  // namespace kr
