/*
 * Opening switches the panel on first and tweens it in; closing tweens first and switches it off
 * only when the fade completes.
 */
#include "selection/PanelFade.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace PanelFade {

namespace {

void Fade(kr::Node* panel, bool open, std::function<void()> done) {
  if (!panel) return;
  kr::CanvasGroup* group = panel->GetComponent<kr::CanvasGroup>();
  if (!group) group = panel->GetComponentInChildren<kr::CanvasGroup>(true);
  // With nothing to fade, the panel switches at once and `done` runs before the call returns.
  if (!group) {
    panel->SetActive(open);
    if (done) done();
    return;
  }
  kr::Node* scaled = group->GetNode();
  if (open) {
    group->alpha = 0;
    scaled->SetLocalScale(kr::Vec3(0.5f));
    panel->SetActive(true);
    kr::Tweens::Fade(group, 1.0f, 0.3f);
    kr::Tweens::Scale(scaled, 1.0f, 0.15f);
  } else {
    kr::Tweens::Scale(scaled, 0.5f, 0.15f);
    // Checked again after 0.3 s, as the panel may be gone by then; `done` runs either way.
    kr::Ref<kr::Node> p(panel);
    kr::Tweens::Fade(group, 0.0f, 0.3f).OnComplete([p, done] {
      if (p) p->SetActive(false);
      if (done) done();
    });
  }
}

}  // namespace

void Open(kr::Node* panel) { Fade(panel, true, {}); }
void Close(kr::Node* panel, std::function<void()> done) { Fade(panel, false, std::move(done)); }

}  // namespace PanelFade
