// GameController, strokes and the ends of a hole: the count, the reset dialog, the give-up and the hole-out.
#include "dialogs/RetryController.h"
#include "flow/ExitPanel.h"
#include "hole/Ball.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "props/CrackScreen.h"
#include "props/FallObject.h"
#include "props/MovableInterior.h"
#include "props/SurpriseController.h"
#include "results/GameSetPanel.h"
#include "results/Result.h"
#include "state/GlobalDatas.h"

using kr::Vec3;

void GameController::AddScore(bool reset) {
  LogOp("AddScore");
  score = reset ? 0 : score + 1;
  if (scoreText)
    scoreText->text = "Par  " + std::to_string(parSetPoint) + " / Shot  " + std::to_string(score);
}

// Acts once the count reaches the limit: with scoreLimit 10, a score of 9 returns and 10 takes
// away the stick and overview button and offers the give-up.
void GameController::ScoreCheck() {
  if (score < scoreLimit) return;
  if (pullStick) pullStick->SetEnabled(false);
  SetOverlookButtonInteractable(false);
  if (GameSetPanel* panel = GameSetPanelComponent()) panel->GiveUpEnable();
}

// With btn the player is asked first and a yes restarts the whole hole; without it the ball only
// goes back to where the last shot began and the count stays.
void GameController::Reset(bool btn) {
  LogOp("Reset");
  if (gameset) return;
  if (btn) {
    StartRoutine(ResetConf());
    return;
  }
  if (kr::Rigidbody* body = ball ? ball->rigid.Get() : nullptr) {
    body->SetPosition(beforeShootPos);
    // Without this the ball would carry its old speed away from the restored spot.
    body->SetVelocity(Vec3(0.0f));
  } else if (ball) {
    ball->GetNode()->SetPosition(beforeShootPos);
  }
}

// Polls the dialog once a frame. An empty answer means none yet; any answer but "Yes" ends the
// wait with nothing reset.
kr::Routine GameController::ResetConf() {
  RetryController* dialog = retryController.Get();
  if (!dialog) co_return;
  dialog->resetConf = true;
  dialog->Open();
  while (true) {
    co_await kr::NextFrame();
    // The dialog may be destroyed during the wait, so the Ref is tested again and the raw pointer
    // from above is not reused.
    if (!retryController) co_return;
    std::string answer = retryController->GetReset();
    if (answer.empty()) continue;
    if (answer == "Yes") ResetProg();
    co_return;
  }
}

void GameController::ResetProg() {
  reseting = true;
  if (GameSetPanel* panel = GameSetPanelComponent()) panel->ResetEnable();
  // Overlook toggles, so it is called only when the overview is on.
  if (overlook) Overlook();
  AddScore(true);
  if (kr::Rigidbody* body = ball ? ball->rigid.Get() : nullptr) {
    body->SetPosition(Vec3(0, 0.5f, 0));
    body->SetVelocity(Vec3(0.0f));
  }
  if (transposer) {
    transposer->headingBias = bias;
    transposer->followOffset.y = followOffsetY;
  }
  zoomWidth = followZoomWidth;
  if (followZoom) followZoom->width = followZoomWidth;
  // PinchInOut computes the width from zoomValue, so resetting the width alone would be undone at
  // its next call.
  zoomValue = 0;
  // Must precede AngleSlider(false), which puts lastAngle on the slider.
  lastAngle = shootAngle;
  AngleSlider(false);
  if (SurpriseController* s = surprise.Get()) s->SurpriseReset();
  if (holeFlag) {
    kr::Node* room = holeFlag->GetRoot();
    // Kind by kind, in this order.
    for (MovableInterior* m : room->GetComponentsInChildren<MovableInterior>()) m->ResetTransform();
    for (CrackScreen* c : room->GetComponentsInChildren<CrackScreen>()) c->ResetCrack();
    for (FallObject* f : room->GetComponentsInChildren<FallObject>()) f->ResetFall();
  }
}

void GameController::GameSet() {
  LogOp("GameSet");
  totalTime = kr::Time::Now() - startDataTime;
  // Has to run before gameset is set, since Option returns at once after that and the menu would
  // stay open.
  if (optionOpen) Option();
  if (retryController) retryController->GetNode()->SetActive(false);
  if (exitPanel) exitPanel->GetNode()->SetActive(false);
  if (resultCtrl) resultCtrl->GetNode()->SetActive(false);
  if (allBlack) allBlack->color.a = 0;
  gameset = true;
  // No stroke after the ball is in: the stick goes and an aim under way is dropped.
  if (pullStick) pullStick->SetEnabled(false);
  targetPosition = Vec3(0.0f);
  SetOverlookButtonInteractable(false);
  StartRoutine(HoleOut());
}

// Progress only rises, and only in free play on courses 1 and 2. With progress 4, finishing hole 5
// stores 5 and sets progress_up; replaying hole 3 changes neither.
kr::Routine GameController::HoleOut() {
  co_await kr::WaitSeconds(3);
  GlobalDatas::hole_out = true;
  if (GlobalDatas::IsFreePlay()) {
    int* progress = courseNumber == 1   ? &GlobalDatas::course_one_progress
                    : courseNumber == 2 ? &GlobalDatas::course_two_progress
                                           : nullptr;
    if (progress && *progress < holeNumber) {
      GlobalDatas::progress_up = true;
      *progress = holeNumber;
    }
  }
  if (GameSetPanel* panel = GameSetPanelComponent()) panel->Enable(score);
}
