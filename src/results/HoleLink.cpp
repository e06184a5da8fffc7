#include "results/HoleLink.h"

#include "dialogs/RetryController.h"
#include "hole/GameController.h"
#include "hole/SceneCall.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "results/ReleasePanel.h"
#include "results/Result.h"

namespace {

GameController* Hole() { return GameController::In.Get(); }

// True when the controller's class has the operation, so calling it by name reaches it.
bool HoleHas(const char* op) {
  const kr::ClassInfo* cls = kr::Registry::Get().FindClass("GameController");
  return cls && cls->FindOp(op);
}

// The cover's fade, so a new one replaces one still running.
kr::Tween& CoverFade() {
  static kr::Tween fade;
  return fade;
}

void OwnFadeCover(GameController& gc, bool isOn, float time) {
  kr::UiImage* black = gc.allBlack.Get();
  kr::Node* cover = black ? black->GetNode()->GetParent() : nullptr;
  if (!cover) return;
  CoverFade().Kill();
  if (isOn) {
    cover->SetActive(true);
    CoverFade() = kr::Tweens::Fade(black, 0.75f, time).SetTarget(black->GetNode());
    return;
  }
  if (!cover->activeSelf()) return;
  kr::Ref<kr::Node> ref(cover);
  CoverFade() = kr::Tweens::Fade(black, 0.0f, time).SetTarget(black->GetNode()).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

}  // namespace

namespace HoleLink {

void FadeCover(bool isOn, float time) {
  GameController* gc = Hole();
  if (!gc) return;
  if (HoleHas("FadeCover")) {
    SceneCall::Invoke(gc, "FadeCover", {kr::Value::Bool(isOn), kr::Value::Float(time)});
    return;
  }
  OwnFadeCover(*gc, isOn, time);
}

void ResultOpen(int target) {
  GameController* gc = Hole();
  if (!gc) return;
  if (HoleHas("ResultOpen")) {
    SceneCall::Invoke(gc, "ResultOpen", {kr::Value::Int(target)});
    return;
  }
  if (auto* result = dynamic_cast<Result*>(gc->resultCtrl.Get())) result->Open(target, false);
}

void ReleaseOpen() {
  GameController* gc = Hole();
  if (!gc) return;
  if (HoleHas("ReleaseOpen")) {
    SceneCall::Invoke(gc, "ReleaseOpen");
    return;
  }
  if (auto* release = dynamic_cast<ReleasePanel*>(gc->releasePanel.Get())) release->PanelOpen(false);
}

void PutBackWithPenalty() {
  GameController* gc = Hole();
  if (!gc) return;
  gc->Reset(false);
  gc->AddScore(false);
  // The ball lies still where it was put back, which is a rest like any other: a penalty that reaches the
  // stroke limit gives up, as a shot that reaches it does.
  gc->ScoreCheck();
}

void EndReset() {
  if (GameController* gc = Hole()) gc->reseting = false;
}

bool OpenRetry() {
  GameController* gc = Hole();
  RetryController* retry = gc ? gc->retryController.Get() : nullptr;
  if (!retry) {
    kr::Log::Info("GameSetPanel: no retry offer in this hole; the give-up stands");
    return false;
  }
  retry->Open();
  return true;
}

bool RetryDeclined() {
  GameController* gc = Hole();
  RetryController* retry = gc ? gc->retryController.Get() : nullptr;
  return !retry || retry->selectedNo;
}

}  // namespace HoleLink
