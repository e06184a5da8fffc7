/*
 * Fades a two-layer dialog in and out and passes a yes to the live GameController. The node is
 * inactive until PanelOpen shows it and plays the layers in; PanelClose plays them out in the
 * opposite order and deactivates it. Both directions share sequence_, so each kills the running
 * one before it builds its own.
 */
#include "flow/ExitPanel.h"

#include "hole/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace {
void LogOp(const char* op) { kr::Log::Info(std::string("ExitPanel ") + op); }
}  // namespace

void ExitPanel::Start() {
  if (mainCanvasGroup) mainCanvasGroup->alpha = 0;
  if (subCanvasGroup) {
    subCanvasGroup->alpha = 0;
    subCanvasGroup->GetNode()->SetLocalScale(kr::Vec3(0.0f));
  }
  // Hidden until the exit button asks.
  GetNode()->SetActive(false);
}

void ExitPanel::PanelOpen() {
  LogOp("PanelOpen");
  GetNode()->SetActive(true);
  if (!mainCanvasGroup || !subCanvasGroup) return;
  // A closing still under way would drive the same alphas the other way.
  sequence_.Kill();
  kr::Sequence s;
  s.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 1, kStep));
  s.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 1, kStep));
  // Joined to the box's fade, so opening takes two steps, 0.3 + 0.3 = 0.6 s.
  s.Join(kr::Tweens::Scale(subCanvasGroup->GetNode(), 1.0f, kStep));
  s.AsTween().SetTarget(GetNode());
  sequence_ = s.AsTween();
}

void ExitPanel::OnYes() {
  LogOp("OnYes");
  PanelClose(true);
}

void ExitPanel::OnNo() {
  LogOp("OnNo");
  PanelClose(false);
}

void ExitPanel::PanelClose(bool yes) {
  LogOp("PanelClose");
  if (yes) {
    // The dialog stays up while the scene changes.
    if (GameController::In) GameController::In->ExitYes();
    return;
  }
  // With a layer missing there is nothing to fade, so the panel hides at once.
  if (!mainCanvasGroup || !subCanvasGroup) {
    GetNode()->SetActive(false);
    return;
  }
  sequence_.Kill();
  kr::Ref<ExitPanel> self(this);
  kr::Sequence s;
  s.Append(kr::Tweens::Fade(subCanvasGroup.Get(), 0, kStep));
  s.Append(kr::Tweens::Fade(mainCanvasGroup.Get(), 0, kStep));
  // The scale returns to 0 only after both fades, so the next opening grows the box from nothing
  // again.
  s.AppendCallback([self] {
    if (!self) return;
    if (self->subCanvasGroup) self->subCanvasGroup->GetNode()->SetLocalScale(kr::Vec3(0.0f));
    self->GetNode()->SetActive(false);
  });
  s.AsTween().SetTarget(GetNode());
  sequence_ = s.AsTween();
}

KR_REGISTER(ExitPanel) {
  kr::RegisterClass<ExitPanel>("ExitPanel")
      .Field("mainCanvasGroup", &ExitPanel::mainCanvasGroup)
      .Field("subCanvasGroup", &ExitPanel::subCanvasGroup)
      .Op("PanelOpen", &ExitPanel::PanelOpen)
      .Op("OnYes", &ExitPanel::OnYes)
      .Op("OnNo", &ExitPanel::OnNo)
      .Op("PanelClose", &ExitPanel::PanelClose);
}
