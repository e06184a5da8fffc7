/*
 * Answers what the canvas groups above a node do to it. One upward walk feeds three folds: alphas
 * multiply, while a single false flag switches the whole subtree off.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

// Starts at the node itself and skips disabled or dying groups. A null node makes no calls,
// leaving the caller's 1 or true, which a raycast on a parentless canvas relies on.
template <class F>
static void ForEachGroup(const Node* node, F&& fn) {
  for (const Node* n = node; n; n = n->GetParent())
    for (auto& c : n->GetComponents())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroying()) fn(*g);
}

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1.0f;
  ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  bool on = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace kr

KR_REGISTER(CanvasGroup) {
  using kr::CanvasGroup;
  kr::WithEnabled(kr::RegisterClass<CanvasGroup>("CanvasGroup"))
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
