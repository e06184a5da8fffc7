// GameController, camera: the camera stick, pinch and wheel zoom, the overview and the cameras that follow
// the main one.
#include <algorithm>

#include "hole/Ball.h"
#include "hole/CameraStickHandler.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiImage.h"

using kr::Vec3;

namespace {
const kr::Color kPressedGrey{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
const kr::Color kIdleGrey{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
const kr::Color kWhite{1, 1, 1, 1};

void SetActive(const kr::Ref<kr::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// Tweens the camera's field of view; the camera owns the tween.
kr::Tween TweenFieldOfView(kr::Camera* camera, float to, float seconds) {
  return kr::Tweens::To<float>([camera] { return camera->fieldOfView; },
                        [camera](const float& f) { camera->fieldOfView = f; }, to, seconds, camera);
}
}  // namespace

// Records the rest values that other methods return to: PinchInOut builds its width on
// followZoomWidth, Overlook tweens to fieldOfView, and ResetProg restores bias, followOffsetY and
// followZoomWidth. It must therefore run before any of them changes the cameras. Clearing
// subCameras first keeps a second run from listing cameras twice.
void GameController::StartCamera() {
  subCameras.clear();
  if (mainCam)
    for (kr::Camera* c : mainCam->GetNode()->GetComponentsInChildren<kr::Camera>(true))
      subCameras.emplace_back(c);
  if (cam) {
    transposer = cam->GetNode()->GetComponent<kr::OrbitalFollow>();
    followZoom = cam->GetNode()->GetComponent<kr::FollowZoom>();
  }
  if (cameraStick) cameraStickHandler = cameraStick->GetNode()->GetComponent<CameraStickHandler>();
  if (transposer) {
    bias = transposer->headingBias;
    followOffsetY = transposer->followOffset.y;
  }
  if (followZoom) followZoomWidth = followZoom->width;
  if (mainCam) fieldOfView = mainCam->fieldOfView;
}

// Without a handler dragSpeed is 0 and the rotation becomes zero; without a stick camRotation
// keeps its last value.
void GameController::ReadCameraStick() {
  float dragSpeed = cameraStickHandler ? cameraStickHandler->dragSpeed : 0.0f;
  if (cameraStick) {
    camRotation.x = cameraStick->Horizontal() * dragSpeed * 2;
    camRotation.z = cameraStick->Vertical() * dragSpeed * 3;
  }
}

// Returns whether the stick is past the 0.1 dead zone, even when there is no transposer to turn.
// The step is per call, not per second: a camRotation.z of 6 lowers the follow offset by 1, within
// the clamp.
bool GameController::TurnCamera() {
  if (glm::length(camRotation) < 0.1f) return false;
  if (kr::OrbitalFollow* t = transposer.Get()) {
    t->headingBias += camRotation.x * 0.75f;
    t->followOffset.y = std::clamp(t->followOffset.y + camRotation.z / -6.0f, 0.494f, 28.284f);
  }
  return true;
}

// True means the gesture belongs to the camera: the overview is on, or two fingers are down.
// zoomValue is an offset from followZoomWidth, and the width is written before input is read, so a
// wheel or pinch change shows on the next call.
bool GameController::PinchInOut() {
  if (overlook) return true;
  zoomValue = std::clamp(zoomValue, -10.0f, 60.0f);
  if (kr::FollowZoom* zoom = followZoom.Get())
    zoom->width = std::clamp(followZoomWidth + zoomValue - putterZoomValue, zoom->minFOV, zoom->maxFOV);
  if (kr::Input::touchCount() < 2) {
    zoomValue -= kr::Input::mouseScrollDelta().y;
    return false;
  }
  kr::Touch t0 = kr::Input::GetTouch(0);
  kr::Touch t1 = kr::Input::GetTouch(1);
  float distance = glm::distance(t0.position, t1.position);
  if (t1.phase == kr::TouchPhase::Began) {
    // The spacing and width at the second finger's landing are the baseline for the whole pinch.
    touchDistance = distance;
    zoomWidth = followZoom ? followZoom->width : 0.0f;
  } else if (t0.phase == kr::TouchPhase::Moved && t1.phase == kr::TouchPhase::Moved) {
    // Spreading the fingers narrows the width. With zoomWidth and followZoomWidth both 20 and a
    // starting spacing of 100, a spacing of 150 gives 0.75 * 20 * 100 / 150 - 20 = -10.
    zoomValue = 0.75f * zoomWidth * touchDistance / distance - followZoomWidth;
  }
  return true;
}

// Copies the current value only, so it has to run again whenever the main field of view changes,
// as during the tweens of Overlook.
void GameController::SubCamControll() {
  if (!mainCam) return;
  for (auto& c : subCameras)
    if (c) c->fieldOfView = mainCam->fieldOfView;
}

// Toggles between play and overview. The overlook flag flips at once while the flight is still
// running, so a second call mid-flight takes the other branch.
void GameController::Overlook() {
  LogOp("Overlook");
  kr::Node* camNode = mainCam ? mainCam->GetNode() : nullptr;
  kr::Ref<GameController> self(this);
  // Turned round mid-flight: the other way's tweens stop, so their ends (markers, controls) never come.
  for (kr::Tween& t : overlookTweens_) t.Kill();
  overlookTweens_.clear();
  if (!overlook) {
    // The sticks hide now; an aim under way is cancelled, not fired by the stick's return to 0.
    targetPosition = Vec3(0.0f);
    standby = false;
    if (overlookFrontImg) overlookFrontImg->color = kPressedGrey;
    if (overlookIcon) overlookIcon->color = kWhite;
    if (cam) cam->SetEnabled(false);
    if (ballFlag && ball) ballFlag->SetPosition(ball->GetNode()->GetPosition());
    ControllEnable(false);
    if (camNode && cameraOverlookPoint) {
      kr::Camera* rendering = mainCam.Get();
      overlookTweens_.push_back(kr::Tweens::Move(camNode, cameraOverlookPoint->GetPosition(), 1));
      // Kept before the tween below starts to change it, because the way back tweens to this
      // value.
      leaveFieldOfView = rendering->fieldOfView;
      overlookTweens_.push_back(TweenFieldOfView(rendering, fieldOfView, 0.75f));
      // The callback holds a Ref and tests it, since the controller may be gone when the tween
      // ends.
      overlookTweens_.push_back(kr::Tweens::Rotate(camNode, cameraOverlookPoint->GetEulerAngles(), 0.75f).OnComplete([self] {
        if (!self) return;
        if (self->lineCam) self->lineCam->farClipPlane = 1000;
        SetActive(self->holeCircle, true);
        SetActive(self->ballFlag, true);
      }));
    }
    overlook = true;
    return;
  }
  SetActive(ballFlag, false);
  if (overlookFrontImg) overlookFrontImg->color = kWhite;
  if (overlookIcon) overlookIcon->color = kIdleGrey;
  if (camNode && cam) {
    kr::Camera* rendering = mainCam.Get();
    kr::Node* rig = cam->GetNode();
    overlookTweens_.push_back(kr::Tweens::Rotate(camNode, rig->GetEulerAngles(), 0.75f));
    overlookTweens_.push_back(TweenFieldOfView(rendering, leaveFieldOfView, 0.75f));
    // The move lasts 1 second against 0.75 for the other two, so cam and the play controls come
    // back only after the whole flight has ended.
    overlookTweens_.push_back(kr::Tweens::Move(camNode, rig->GetPosition(), 1).OnComplete([self] {
      if (!self) return;
      if (self->lineCam) self->lineCam->farClipPlane = 100;
      SetActive(self->holeCircle, false);
      if (self->cam) self->cam->SetEnabled(true);
      self->ControllEnable(true);
    }));
  }
  overlook = false;
}
