// GameController, the opening flight: round the cup while the cover fades, up over the room with the markers,
// down behind the ball, then the controls. A tap skips what is left in half a second.
#include <memory>

#include "hole/FlyOver.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "state/GlobalDatas.h"

using kr::Vec3;

namespace {
// Ignores a null node, so the flight's optional scene objects can be passed in unchecked.
void SetActive(kr::Node* node, bool on) {
  if (node) node->SetActive(on);
}
// The cover is the parent of the allBlack image. The fade works on the image while showing and
// hiding work on the parent, and without an image there is no cover to switch.
kr::Node* CoverOf(const kr::Ref<kr::UiImage>& allBlack) {
  return allBlack ? allBlack->GetNode()->GetParent() : nullptr;
}
}  // namespace

bool GameController::StartCutSkippable() const {
  return startCut && !(championshipInfo && championshipInfo->activeSelf());
}

// Hands the hole over to the player in one step. Clearing startCut also ends Blinking after its
// current wait, and stamping startDataTime here keeps the flight out of any time counted from it.
void GameController::FinishStartCut() {
  SetActive(CoverOf(allBlack), false);
  SetActive(startCutArea.Get(), false);
  if (cam) cam->SetEnabled(true);
  if (canvas) canvas->GetNode()->SetActive(true);
  startDataTime = kr::Time::Now();
  startCut = false;
}

// Runs the flight as a chain of waits, each the difference of two FlyOver timings, so the steps
// fall at 2, 4, 6, 9, 12 and 14 seconds. SkipStartCut can clear startCut during any wait, so the
// flag is tested after each one before the camera or markers are touched.
kr::Routine GameController::StartCut() {
  LogOp("StartCut");
  startCut = true;
  SetActive(CoverOf(allBlack), true);
  if (canvas) canvas->GetNode()->SetActive(false);
  if (cam) cam->SetEnabled(false);
  SetActive(startCutArea.Get(), true);
  // Must follow startCut = true, because Blinking loops only while that flag is set.
  StartRoutine(Blinking());
  // The banner takes the overlay's place at first; the step at kCircleEnd switches the overlay on
  // again.
  if (GlobalDatas::IsChampionship() && championshipInfo) {
    championshipInfo->SetActive(true);
    SetActive(startCutArea.Get(), false);
  }
  kr::Node* camNode = mainCam ? mainCam->GetNode() : nullptr;
  // A flight needs both camera points active, a camera and the cup's flag. This is tested before
  // the pivot and the tweens exist, so ending here leaves none of them behind.
  if (!cameraOverlookPoint || !cameraOverlookPoint->activeSelf() || !cameraStandbyPoint ||
      !cameraStandbyPoint->activeSelf() || !camNode || !holeFlag) {
    FinishStartCut();
    co_return;
  }

  auto shot = std::make_shared<FlyOver::Shot>();
  if (allBlack) coverFade_ = kr::Tweens::Fade(allBlack.Get(), 0, 1);

  // The camera hangs from this pivot at the cup, so turning the pivot swings it round the hole.
  // The height comes from holePosY, not from the flag's own position.
  kr::Node* pivot = GetNode()->GetScene()->CreateNode("CamPoint");
  shot->holePos = holeFlag->GetPosition();
  shot->holePos.y = holePosY;
  pivot->SetPosition(shot->holePos);

  // Once the flight is skipped, each of its tweens stops at its next update. The tweens see the record
  // weakly: it holds them, and this routine holds it for as long as the flight can be skipped.
  kr::Ref<GameController> self(this);
  std::weak_ptr<FlyOver::Shot> record = shot;
  auto positionCheck = [self, record] {
    if (auto s = record.lock(); s && self && !self->startCut) s->tw1.Kill();
  };
  auto rotationCheck = [self, record] {
    if (auto s = record.lock(); s && self && !self->startCut) s->tw2.Kill();
  };

  camNode->SetParent(pivot, false);
  camNode->SetLocalPosition(FlyOver::kCircleStart);
  camNode->LookAt(shot->holePos);
  shot->tw1 = kr::Tweens::LocalMove(camNode, FlyOver::kCircleOut, 5).OnUpdate(positionCheck);
  Vec3 half(0, camReverse ? -180.0f : 180.0f, 0);
  // The half turn goes the other way round when camReverse is set. InQuad starts it slowly: after
  // 2 of its 5 seconds it has covered (2/5)² = 16%, about 29 degrees.
  shot->tw2 = kr::Tweens::Rotate(pivot, half, 5, kr::RotateMode::FastBeyond360)
                  .SetEase(kr::Ease::InQuad)
                  .OnUpdate([rotationCheck, holePos = shot->holePos, camNode] {
                    rotationCheck();
                    // The camera moves outward and upward during the turn, so it has to be aimed
                    // at the cup again on every update.
                    camNode->LookAt(holePos);
                  });
  co_await kr::WaitSeconds(FlyOver::kCircleEnd);

  if (!startCut) co_return;
  if (startCutArea && !startCutArea->activeSelf()) startCutArea->SetActive(true);
  co_await kr::WaitSeconds(FlyOver::kToOverview - FlyOver::kCircleEnd);

  if (!startCut) co_return;
  // The move takes 5 seconds, from second 4 to kToStandby at 9. The turn takes only 2, so the view
  // is already steady when the markers appear at second 6.
  shot->tw1 = kr::Tweens::Move(camNode, cameraOverlookPoint->GetPosition(), 5).OnUpdate(positionCheck);
  shot->tw2 = kr::Tweens::Rotate(camNode, cameraOverlookPoint->GetEulerAngles(), 2).OnUpdate(rotationCheck);
  co_await kr::WaitSeconds(FlyOver::kMarkersOn - FlyOver::kToOverview);

  if (!startCut) co_return;
  // lineCam draws out to 1000 units only while the markers are shown. Both the normal course and
  // SkipStartCut set it back to 100.
  if (lineCam) lineCam->farClipPlane = 1000;
  SetActive(holeCircle.Get(), true);
  SetActive(ballFlag.Get(), true);
  co_await kr::WaitSeconds(FlyOver::kToStandby - FlyOver::kMarkersOn);

  if (!startCut) co_return;
  // Five seconds from second 9 end exactly at kLength, when the controls pass.
  shot->tw1 = kr::Tweens::Move(camNode, cameraStandbyPoint->GetPosition(), 5).OnUpdate(positionCheck);
  shot->tw2 = kr::Tweens::Rotate(camNode, cameraStandbyPoint->GetEulerAngles(), 5).OnUpdate(rotationCheck);
  co_await kr::WaitSeconds(FlyOver::kMarkersOff - FlyOver::kToStandby);

  if (!startCut) co_return;
  if (lineCam) lineCam->farClipPlane = 100;
  SetActive(holeCircle.Get(), false);
  SetActive(ballFlag.Get(), false);
  co_await kr::WaitSeconds(FlyOver::kLength - FlyOver::kMarkersOff);

  // Without this test, a skip during the last wait would be followed by a second hand-over and a
  // new startDataTime.
  if (!startCut) co_return;
  FinishStartCut();
}

// Replaces the rest of the flight. startCut is cleared before the first wait, so StartCut stops at
// its next check and a further tap is no longer skippable.
kr::Routine GameController::SkipStartCut() {
  LogOp("SkipStartCut");
  if (!startCut) co_return;
  SetActive(CoverOf(allBlack), false);
  SetActive(startCutArea.Get(), false);
  startCut = false;
  if (mainCam && cameraStandbyPoint) {
    kr::Node* camNode = mainCam->GetNode();
    kr::Tweens::Move(camNode, cameraStandbyPoint->GetPosition(), FlyOver::kSkipLength);
    kr::Tweens::Rotate(camNode, cameraStandbyPoint->GetEulerAngles(), FlyOver::kSkipLength);
  }
  // The three waits add up to 0.5 seconds, the same as kSkipLength. The virtual camera comes on at
  // 0.4 and the canvas at 0.5, as the tweens end.
  co_await kr::WaitSeconds(0.3f);
  if (lineCam) lineCam->farClipPlane = 100;
  SetActive(holeCircle.Get(), false);
  SetActive(ballFlag.Get(), false);
  co_await kr::WaitSeconds(0.1f);
  if (cam) cam->SetEnabled(true);
  co_await kr::WaitSeconds(0.1f);
  if (canvas) canvas->GetNode()->SetActive(true);
  startDataTime = kr::Time::Now();
}

// Toggles the text's own node, not startCutArea, so the overlay's shown or hidden state stays with
// StartCut. Flag and node are tested again after the wait, since either may have gone meanwhile.
kr::Routine GameController::Blinking() {
  kr::Text* text = startCutArea ? startCutArea->GetComponentInChildren<kr::Text>(true) : nullptr;
  if (!text) co_return;
  kr::Ref<kr::Node> blinking(text->GetNode());
  while (startCut) {
    co_await kr::WaitSeconds(FlyOver::kBlink);
    if (!startCut || !blinking) break;
    blinking->SetActive(!blinking->activeSelf());
  }
}
