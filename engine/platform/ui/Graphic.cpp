/*
 * Base for what the UI draws: works out the final colour from its own colour, the control's tint
 * and the groups above, and tests points against its rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

void Graphic::Awake() { RectTransform::Of(GetNode()); }

RectTransform* Graphic::GetRectTransform() const { return GetNode()->GetComponent<RectTransform>(); }

Color Graphic::GetDrawColor() const {
  float groups = CanvasGroup::AlphaAt(GetNode());
  // Groups touch only alpha: colour alpha 1, tint alpha 0.5 and groups at 0.5 draw at 0.25.
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groups};
}

bool Graphic::Hits(const Vec2& p) const { return RectTransform::FrameOf(GetNode()).World().Contains(p); }

}  // namespace kr

KR_REGISTER(Graphic) {
  using kr::Graphic;
  kr::WithEnabled(kr::RegisterClass<Graphic>("Graphic"))
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Property<kr::Color>("tint", [](Graphic& g) { return g.tint; }, nullptr)
      .Property<kr::Color>("drawColor", [](Graphic& g) { return g.GetDrawColor(); }, nullptr);
}
