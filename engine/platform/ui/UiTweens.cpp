/*
 * Builds UI tweens by giving To a getter, a setter, an end value and a duration for one field of a
 * graphic, group or rect. The lambdas hold raw pointers, so the object must be alive whenever they
 * run.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace kr::Tweens {

Tween Fade(Graphic* g, float endAlpha, float d) {
  // Writes only the alpha, whereas ColorTo writes the whole colour, alpha included.
  return To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, endAlpha, d, g);
}

Tween ColorTo(Graphic* g, const Color& end, float d) {
  return To<Color>([g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, d, g);
}

Tween Fade(CanvasGroup* group, float endAlpha, float d) {
  return To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, endAlpha, d,
                   group);
}

Tween AnchorPos(RectTransform* r, const Vec2& end, float d) {
  return To<Vec2>([r] { return r->anchoredPosition; }, [r](const Vec2& v) { r->anchoredPosition = v; }, end, d, r);
}

Tween SizeDelta(RectTransform* r, const Vec2& end, float d) {
  return To<Vec2>([r] { return r->sizeDelta; }, [r](const Vec2& v) { r->sizeDelta = v; }, end, d, r);
}

}  // namespace kr::Tweens
