// Tweens for the UI: fade and colour of images and texts, fade of canvas groups, rect moves and sizes.
#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tweens.h"

namespace kr {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

// Alpha only: the colour's other channels may change meanwhile.
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween ColorTo(Graphic* graphic, const Color& end, float duration);
Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween AnchorPos(RectTransform* rect, const Vec2& end, float duration);
Tween SizeDelta(RectTransform* rect, const Vec2& end, float duration);

}  // namespace Tweens
}  // namespace kr
