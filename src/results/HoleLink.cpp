#include "results/HoleLink.h"

#include "dialogs/RetryController.h"
#include "hole/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace {

GameController* Hole() { return GameController::In.Get(); }

}  // namespace

namespace HoleLink {

void FadeCover(bool isOn, float time) {
  if (GameController* gc = Hole()) gc->FadeCover(isOn, time);
}

void ResultOpen(int target) {
  if (GameController* gc = Hole()) gc->ResultOpen(target);
}

void ReleaseOpen() {
  if (GameController* gc = Hole()) gc->ReleaseOpen();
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
