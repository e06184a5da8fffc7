/*
 * Resizes a rect to its text's preferred size on the axes set to PreferredSize. It runs each
 * LateUpdate, or at once through Apply, and does nothing without a Text on the same node.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

void ContentSizeFitter::Awake() { RectTransform::Of(GetNode()); }

void ContentSizeFitter::Apply() {
  auto* text = GetNode()->GetComponent<Text>();
  auto* rt = RectTransform::Of(GetNode());
  if (!text) return;
  // Both axes share this copy, so an unconstrained axis is written back with its current size.
  Vec2 size = rt->rect().size();
  // Width first: a wrapped text's height depends on it.
  if (horizontalFit == FitMode::PreferredSize) {
    size.x = text->PreferredWidth();
    // Applied before the height is asked for, so that the text can wrap to the new width.
    rt->SetSize(size);
  }
  if (verticalFit == FitMode::PreferredSize) {
    size.y = text->PreferredHeight();
    rt->SetSize(size);
  }
}

}  // namespace kr

KR_REGISTER(ContentSizeFitter) {
  using kr::ContentSizeFitter;
  kr::RegisterEnum<kr::FitMode>("FitMode", {{"Unconstrained", 0}, {"PreferredSize", 1}});
  kr::WithEnabled(kr::RegisterClass<ContentSizeFitter>("ContentSizeFitter"))
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit)
      .Op("Apply", &ContentSizeFitter::Apply);
}
