/*
 * Announces rewards whose coin count is reached and which GlobalDatas does not yet report as
 * released. PanelOpen picks the message and fades the panel in; PanelClose fades it out and hides
 * the node. When two rewards are due at once, `both` carries the second from the first opening to
 * the end of the first closing.
 */
#include "results/ReleasePanel.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "state/GlobalDatas.h"

namespace {
kr::Node* Box(kr::CanvasGroup* g) { return g ? g->GetNode() : nullptr; }
}  // namespace

void ReleasePanel::Start() {
  // A panel first shown by PanelOpen has set itself up there already.
  if (started) return;
  started = true;
  if (mainCanvasGroup) mainCanvasGroup->alpha = 0;
  if (subCanvasGroup) {
    subCanvasGroup->alpha = 0;
    subCanvasGroup->GetNode()->SetLocalScale(kr::Vec3(0.0f));
  }
}

void ReleasePanel::PanelOpen(bool reopen) {
  kr::Log::Info("ReleasePanel PanelOpen");
  // Must come before the tweens: a Start that ran later would put alpha and scale back to 0 during
  // the fade.
  if (!started) Start();
  int coins = GlobalDatas::coin_count;
  bool luxuryDue = !GlobalDatas::GetLuxuryHome() && coins >= 70;
  bool adsDue = !GlobalDatas::GetRemovead() && coins >= 99;
  if (!reopen && !luxuryDue && !adsDue) return;
  // With 99 coins and neither reward released, the first call shows 70 and sets this; the
  // reopening call clears it and shows 99, so the chain ends after two boxes.
  both = luxuryDue && adsDue && !reopen;
  bool luxury = luxuryDue && !reopen;
  if (coinText) coinText->text = luxury ? "70" : "99";
  if (mainText) mainText->text = luxury ? "Luxury Home\nrelease!" : "Remove ads\nrelease!";

  GetNode()->SetActive(true);
  kr::Sequence open;
  if (mainCanvasGroup) open.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 1.0f, 0.3f));
  if (subCanvasGroup) {
    open.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 1.0f, 0.3f));
    open.Join(kr::Tweens::Scale(Box(subCanvasGroup.Get()), 1.0f, 0.3f));
  }
  open.AsTween().SetTarget(GetNode());
}

void ReleasePanel::PanelClose() {
  kr::Log::Info("ReleasePanel PanelClose");
  kr::Sequence close;
  if (subCanvasGroup) {
    close.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 0.0f, 0.3f));
    close.Join(kr::Tweens::Scale(Box(subCanvasGroup.Get()), 1.0f, 0.3f));
  }
  if (mainCanvasGroup) close.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 0.0f, 0.3f));
  // The tween may outlive the panel, so the callback tests this reference first.
  kr::Ref<ReleasePanel> self(this);
  close.OnComplete([self] {
    if (!self) return;
    // Start sets up once only, so the box is shrunk here for the next opening to grow it from 0.
    if (self->subCanvasGroup) self->subCanvasGroup->GetNode()->SetLocalScale(kr::Vec3(0.0f));
    self->GetNode()->SetActive(false);
    if (self->both) {
      self->both = false;
      self->PanelOpen(true);
    }
  });
  close.AsTween().SetTarget(GetNode());
}

KR_REGISTER(ReleasePanel) {
  kr::RegisterClass<ReleasePanel>("ReleasePanel")
      .Field("mainCanvasGroup", &ReleasePanel::mainCanvasGroup)
      .Field("subCanvasGroup", &ReleasePanel::subCanvasGroup)
      .Field("coinText", &ReleasePanel::coinText)
      .Field("mainText", &ReleasePanel::mainText)
      .Property<bool>("both", [](ReleasePanel& p) { return p.Both(); }, nullptr)
      .Op("PanelOpen", &ReleasePanel::PanelOpen)
      .Op("PanelClose", &ReleasePanel::PanelClose);
}
