/*
 * Adds the select screens' components to their nodes and hooks buttons to callbacks; a button the
 * screen lacks is skipped in silence. A cover is made with Cover and the panel with Unlock, and
 * CoverTaps then joins the two.
 */
#include "selection/SelectWiring.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/select/SelectStage.h"
#include "state/GlobalDatas.h"

namespace SelectWiring {

void Click(const screen::Screen& s, const std::string& buttonRef, std::function<void()> fn) {
  if (auto* b = s.Get<kr::Button>(buttonRef)) b->onClick.AddListener(std::move(fn));
}

void Area(kr::Node* area, std::function<void()> down, std::function<void()> drag, std::function<void()> up) {
  if (!area) return;
  // Each call adds another CarouselArea, so a node should be wired once.
  auto* a = area->AddComponent<CarouselArea>();
  a->down = std::move(down);
  a->drag = std::move(drag);
  a->up = std::move(up);
}

void NameText(kr::Node* node, const std::string& text) {
  if (node)
    if (auto* t = node->GetComponent<kr::Text>()) t->text = text;
}

void DebugOnly(const screen::Screen& s, const std::string& nodeRef, const std::string& buttonRef,
               std::function<void()> fn) {
  // debugOn is read once, here; a later change does not show or hide the control.
  if (kr::Node* n = s.Node(nodeRef)) n->SetActive(GlobalDatas::debugOn);
  Click(s, buttonRef, std::move(fn));
}

EnterCover* Cover(kr::Node* coverNode) {
  // `coverNode` must not be null, unlike the nodes given to Area and NameText.
  auto* cover = coverNode->AddComponent<EnterCover>();
  cover->canvasGroup = coverNode->GetComponent<kr::CanvasGroup>();
  cover->lockImage = coverNode->Find("LockBody");
  cover->lockRingImage = coverNode->Find("LockRing");
  return cover;
}

void CoverTaps(EnterCover* cover, UnlockPanel* panel) {
  kr::Node* n = cover->GetNode();
  // The figure is copied once, so requiredCoin must be set before this call.
  if (kr::Node* t = n->Find("Need/Text")) NameText(t, std::to_string(cover->requiredCoin));
  auto* b = n->GetComponent<kr::Button>();
  if (!b || !panel) return;
  // The click may come after either object is gone, so the listener holds references it can test
  // rather than raw pointers.
  kr::Ref<EnterCover> c(cover);
  kr::Ref<UnlockPanel> p(panel);
  b->onClick.AddListener([c, p] {
    if (c && p) p->PanelOpen(c.Get());
  });
}

UnlockPanel* Unlock(const screen::Screen& s) {
  kr::Node* n = s.Node("unlockPanel");
  if (!n) return nullptr;
  auto* u = n->AddComponent<UnlockPanel>();
  u->mainCanvasGroup = s.Get<kr::CanvasGroup>("unlockMain");
  u->subCanvasGroup = s.Get<kr::CanvasGroup>("unlockSub");
  u->unlockStarText = s.Get<kr::Text>("unlockStarText");
  kr::Ref<UnlockPanel> ref(u);
  Click(s, "unlockYes", [ref] { if (ref) ref->OnYes(); });
  Click(s, "unlockNo", [ref] { if (ref) ref->OnNo(); });
  return u;
}

}  // namespace SelectWiring
