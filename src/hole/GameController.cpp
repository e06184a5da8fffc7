/*
 * Runs a hole from frame to frame and turns the ball's state into what the player may do. Start
 * works out the par, sets the markers pulsing and launches the opening flight, whose startCut flag
 * Update and FixedUpdate both read. Update handles taps and then the steps of aiming, where a
 * shot, a pinch or a camera turn ends the frame early. FixedUpdate compares Ball's flags with
 * ballMove and calls OnBallMove or OnBallStop once per change, which lock or free the pull stick.
 * The registration at the end exposes fields and operations by name.
 */
#include "hole/GameController.h"

#include "dialogs/RetryController.h"
#include "flow/ExitPanel.h"
#include "grounds/Grounds.h"
#include "hole/Ball.h"
#include "hole/CameraStickHandler.h"
#include "props/SurpriseController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/GameSetPanel.h"
#include "results/ReleasePanel.h"
#include "results/Result.h"
#include "tutorial/Tutorial.h"
#include "state/GlobalDatas.h"

using kr::Vec3;

kr::Ref<GameController> GameController::In;

void GameController::LogOp(const char* op) { kr::Log::Info(std::string("GameController ") + op); }

void GameController::Awake() { In = this; }

// Clears In only if it still points here. If another controller has set In in its own Awake by
// then, that one must stay.
void GameController::OnDestroy() {
  if (In == this) In = nullptr;
}

void GameController::Start() {
  kr::Engine::Get().targetFrameRate = 60;
  Quality(kr::Prefs::GetInt("Quality", 0));

  courseNumber = GlobalDatas::select_course_number;
  holeNumber = GlobalDatas::select_hole_number;
  // Both par tables are read at holeNumber - 1, so the range test guards the index: hole 10 reads
  // entry 9. For any other course or hole parSetPoint keeps its value, by default 3, which makes
  // scoreLimit 4 * 3 = 12.
  if ((courseNumber == 1 || courseNumber == 2) && holeNumber >= 1 && holeNumber <= 10)
    parSetPoint = courseNumber == 1 ? GlobalDatas::course_one_hole_par[holeNumber - 1]
                                    : GlobalDatas::course_two_hole_par[holeNumber - 1];
  scoreLimit = 4 * parSetPoint;

  StartCamera();

  // The markers pulse for as long as the hole lasts.
  kr::Sequence pulse;
  // Any of the three markers may be unset, so the first one present appends a new step to the
  // sequence and the others join it to run at the same time.
  bool first = true;
  auto add = [&](const kr::Tween& t) {
    if (first) pulse.Append(t);
    else pulse.Join(t);
    first = false;
  };
  if (pullArea) add(kr::Tweens::Scale(pullArea->GetNode(), 1.05f, 0.3f));
  if (holeCircle) add(kr::Tweens::Scale(holeCircle.Get(), 16.0f, 0.3f));
  if (ballCircle) add(kr::Tweens::Scale(ballCircle.Get(), 16.0f, 0.3f));
  // Starts the second step. Without this reset the shrinking tweens would join the growing ones
  // instead of following them. One pulse is 0.3 seconds up and 0.3 down, repeated without end.
  first = true;
  if (pullArea) add(kr::Tweens::Scale(pullArea->GetNode(), 1.0f, 0.3f));
  if (holeCircle) add(kr::Tweens::Scale(holeCircle.Get(), 15.0f, 0.3f));
  if (ballCircle) add(kr::Tweens::Scale(ballCircle.Get(), 15.0f, 0.3f));
  pulse.SetLoops(-1);
  pulse.AsTween().SetTarget(GetNode());

  AddScore(true);
  // Gives beforeShootPos a valid place before the ball has come to rest for the first time.
  if (ball) beforeShootPos = ball->GetNode()->GetPosition();
  StartRoutine(StartCut());
  StartRoutine(TutorialOpen());
  initialDistance = maxDistance;

  // The shake moves an empty node of its own, so nothing visible is disturbed; shakeTransform
  // makes the wandering position available to whatever wants to follow it.
  kr::Node* shaker = GetNode()->GetScene()->CreateNode("Shaker");
  shakeTransform = shaker;
  kr::Tweens::ShakePosition(shaker, 30, 0.5f, 1, 90, false, false).SetLoops(-1);
}

// Without a slider both the value and the maximum read as 0, so code that divides by SliderMax
// must allow for zero.
float GameController::SliderValue() const { return angleSlider ? angleSlider->GetValue() : 0.0f; }
float GameController::SliderMax() const { return angleSlider ? angleSlider->GetMaxValue() : 0.0f; }

// The order matters: each step that returns true has used up this frame's input, and the steps
// after it are left out. Without a ball nothing runs, not even the skip of the opening flight.
void GameController::Update() {
  if (!ball) return;
  if (startCut && kr::Input::GetMouseButtonUp(0) && StartCutSkippable()) StartRoutine(SkipStartCut());
  // While the overview is on, a tap calls Overlook again, but only once ballFlag is showing; a
  // release before that is ignored here.
  if (overlook && kr::Input::GetMouseButtonUp(0) && ballFlag && ballFlag->activeSelf()) Overlook();
  // One degree per frame, not per second: at 60 frames a second a full turn takes six seconds, and
  // longer when the frame rate drops.
  if (holeFlag) holeFlag->Rotate(Vec3(0, 1, 0));
  if (ballFlag) ballFlag->Rotate(Vec3(0, 1, 0));

  UpdateGauges();
  // Once the shot is away, the camera and pull steps must not work on the same release.
  if (ReleaseShot()) return;
  // A pinch ends the frame here, so its fingers are not also read as a camera turn or a pull.
  if (PinchInOut()) return;
  ReadCameraStick();
  TrackBall();
  if (TurnCamera()) return;
  PullTarget();
}

void GameController::FixedUpdate() {
  Ball* b = ball.Get();
  if (!b) return;
  // A ball off the ground counts as moving whatever isMove says. One lying on furniture therefore
  // counts as moving until Ball, after more than 3 seconds, reports the ground below it; only then
  // does the stop follow.
  bool moving = !b->isGround ? true : b->isMove;
  // ballMove still holds the old state while the handler runs and is updated afterwards. It starts
  // out true, so the ball's first settling in a hole already counts as a stop and sets up the
  // first shot.
  if (moving != ballMove) {
    if (ballMove) OnBallStop();
    else OnBallMove();
    ballMove = moving;
  }
  // The pull is offered only to a ball at rest on a ground, with the stick enabled and neither
  // hole-out, standby nor a cancelled shot in the way.
  bool ready = !gameset && !standby && b->isGround && !b->isMove && pullStick && pullStick->IsEnabled() && !shotCancel;
  if (pullArea) {
    // Has to be asked before SetEnabled below, since it looks for the change from disabled to
    // enabled; afterwards the call would never be made. During the opening flight the area is
    // enabled without it.
    if (ready && !pullArea->IsEnabled() && !startCut) GlobalDatas::SetSE(0, 1);
    pullArea->SetEnabled(ready);
  }
  GroundState();
  SubCamControll();
}

void GameController::OnBallMove() {
  // Whatever aim there was belongs to where the ball lay.
  aimSinceRest_ = false;
  // A disabled pull stick also makes ready false in FixedUpdate, so pullArea goes off in the same
  // step.
  if (pullStick) pullStick->SetEnabled(false);
  SetOverlookButtonInteractable(false);
}

// Prepares the next shot from where the ball now lies. ball must be set, which FixedUpdate has
// checked before calling. After hole-out it returns first, so the pull stick stays disabled.
void GameController::OnBallStop() {
  // A ball at rest in the cup plays no more.
  if (gameset) return;
  aimSinceRest_ = false;
  if (pullStick) pullStick->SetEnabled(true);
  if (powerLine) {
    kr::Node* line = powerLine->GetNode();
    // Back to the parent's origin, then one unit up in world space, so the line is lifted straight
    // up even if the parent is tilted. Resetting first keeps the lift from adding up with each
    // stop.
    line->SetLocalPosition(Vec3(0.0f));
    line->SetPosition(line->GetPosition() + Vec3(0, 1, 0));
  }
  Vec3 pos = ball->GetNode()->GetPosition();
  // Half a unit below the ball's centre, about where a ball of radius 0.5 touches the ground: a
  // centre at height 1.5 puts shootBase at 1.0.
  if (shootBase) shootBase->SetPosition(pos - Vec3(0, 0.5f, 0));
  // The pond's put-back returns the ball to where it lay before the shot into the water, not into it.
  if (const GroundKind* kind = Grounds::FromTag(ball->state); !(kind && kind->pond)) beforeShootPos = pos;
  BallState();
  SetOverlookButtonInteractable(true);
  ScoreCheck();
}

// Does nothing if the node or its Button is absent. Only the button's response changes; the node
// stays shown.
void GameController::SetOverlookButtonInteractable(bool on) {
  if (!overlookBtn) return;
  if (auto* button = overlookBtn->GetComponent<kr::Button>()) button->interactable = on;
}

// Looks the component up on each call and gives null when the panel is unset or does not carry it,
// so callers have to test the result.
GameSetPanel* GameController::GameSetPanelComponent() const {
  return gameSetPanel ? gameSetPanel->GetComponent<GameSetPanel>() : nullptr;
}

namespace {
// A gradient seen as its colours, evenly spaced from 0 to 1.
std::vector<kr::Color> GradientColors(const kr::Gradient& g) {
  // Only the colours are taken and the key times are dropped. Keys at 0, 0.2 and 1 come back from
  // GradientOf at 0, 0.5 and 1.
  std::vector<kr::Color> out;
  for (auto& k : g.ColorKeys()) out.push_back(k.color);
  return out;
}
// Spreads the colours evenly, so four of them lie at 0, 1/3, 2/3 and 1. A single colour is put at
// 0, which avoids dividing by size - 1 = 0.
kr::Gradient GradientOf(const std::vector<kr::Color>& colors) {
  std::vector<kr::GradientColorKey> keys;
  for (size_t i = 0; i < colors.size(); ++i)
    keys.push_back({colors[i], colors.size() < 2 ? 0.0f : static_cast<float>(i) / static_cast<float>(colors.size() - 1)});
  std::vector<kr::GradientAlphaKey> alphas;
  // The alpha keys repeat each colour's own alpha at the same time. They must be built before
  // SetKeys, because keys is moved away there.
  for (auto& k : keys) alphas.push_back({k.color.a, k.time});
  kr::Gradient g;
  g.SetKeys(std::move(keys), std::move(alphas));
  return g;
}
// Turns clock ticks into fractional seconds, whatever the tick length of system_clock is on the
// platform.
double Seconds(std::chrono::system_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

KR_REGISTER(GameController) {
  using G = GameController;
  // The strings are the names under which members are reached from outside, so renaming a member
  // in C++ does not change them. The two gradients go through the converters above as plain colour
  // lists. startDataTime and totalTime are given out in seconds and have no setter; the first
  // counts from the clock's epoch.
  kr::RegisterClass<G>("GameController")
      .StaticField("In", &G::In)
      .Field("holeNumber", &G::holeNumber)
      .Field("courseNumber", &G::courseNumber)
      .Field("parSetPoint", &G::parSetPoint)
      .Field("cam", &G::cam)
      .Field("transposer", &G::transposer)
      .Field("followZoom", &G::followZoom)
      .Field("camRotation", &G::camRotation)
      .Field("camAngle", &G::camAngle)
      .Field("canvas", &G::canvas)
      .Field("gameSetPanel", &G::gameSetPanel)
      .Field("cameraStick", &G::cameraStick)
      .Field("pullStick", &G::pullStick)
      .Field("pullArea", &G::pullArea)
      .Field("cameraStickHandler", &G::cameraStickHandler)
      .Field("firePoint", &G::firePoint)
      .Field("ball", &G::ball)
      .Field("targetPoint", &G::targetPoint)
      .Field("aimPoint", &G::aimPoint)
      .Field("shootBase", &G::shootBase)
      .Field("turret", &G::turret)
      .Field("aimOffset", &G::aimOffset)
      .Field("maxDistance", &G::maxDistance)
      .Field("topLimitDistance", &G::topLimitDistance)
      .Field("angleSlider", &G::angleSlider)
      .Field("angleLine", &G::angleLine)
      .Field("powerLine", &G::powerLine)
      .Field("groundText", &G::groundText)
      .Field("menuBtnFrontImg", &G::menuBtnFrontImg)
      .Field("menuBtnIconPlus", &G::menuBtnIconPlus)
      .Field("menuBtnIconMinus", &G::menuBtnIconMinus)
      .Field("qualityBtns", &G::qualityBtns)
      .Field("optionArea", &G::optionArea)
      .Property<std::vector<kr::Color>>(
          "lineGradientNormal", [](G& g) { return GradientColors(g.lineGradientNormal); },
          [](G& g, const std::vector<kr::Color>& c) { g.lineGradientNormal = GradientOf(c); })
      .Property<std::vector<kr::Color>>(
          "lineGradientMax", [](G& g) { return GradientColors(g.lineGradientMax); },
          [](G& g, const std::vector<kr::Color>& c) { g.lineGradientMax = GradientOf(c); })
      .Field("allBlack", &G::allBlack)
      .Field("overlookBtn", &G::overlookBtn)
      .Field("overlookFrontImg", &G::overlookFrontImg)
      .Field("overlookIcon", &G::overlookIcon)
      .Field("startCutArea", &G::startCutArea)
      .Field("groundTypeImgs", &G::groundTypeImgs)
      .Field("lastAngle", &G::lastAngle)
      .Field("shootAngle", &G::shootAngle)
      .Field("powerLinePos", &G::powerLinePos)
      .Field("optionOpen", &G::optionOpen)
      .Field("overlook", &G::overlook)
      .Field("groundFormat", &G::groundFormat)
      .Field("scoreText", &G::scoreText)
      .Field("holeFlag", &G::holeFlag)
      .Field("ballFlag", &G::ballFlag)
      .Field("shotAudio", &G::shotAudio)
      .Field("mainCam", &G::mainCam)
      .Field("lineCam", &G::lineCam)
      .Field("cameraOverlookPoint", &G::cameraOverlookPoint)
      .Field("cameraStandbyPoint", &G::cameraStandbyPoint)
      .Field("holeCircle", &G::holeCircle)
      .Field("ballCircle", &G::ballCircle)
      .Field("exitPanel", &G::exitPanel)
      .Field("championshipInfo", &G::championshipInfo)
      .Field("resultCtrl", &G::resultCtrl)
      .Field("cancelView", &G::cancelView)
      .Field("releasePanel", &G::releasePanel)
      .Field("tutorial", &G::tutorial)
      .Field("retryController", &G::retryController)
      .Field("surprise", &G::surprise)
      .Field("holePosY", &G::holePosY)
      .Field("camReverse", &G::camReverse)
      .Field("currentSpeed", &G::currentSpeed)
      .Field("currentTimeOfFlight", &G::currentTimeOfFlight)
      .Field("lastShotTime", &G::lastShotTime)
      .Field("lastShotTimeOfFlight", &G::lastShotTimeOfFlight)
      .Field("cooldown", &G::cooldown)
      .Field("initialDistance", &G::initialDistance)
      .Field("targetPosition", &G::targetPosition)
      .Field("touchDistance", &G::touchDistance)
      .Field("zoomWidth", &G::zoomWidth)
      .Field("ballMove", &G::ballMove)
      .Field("standby", &G::standby)
      .Field("bias", &G::bias)
      .Field("followOffsetY", &G::followOffsetY)
      .Field("followZoomWidth", &G::followZoomWidth)
      .Field("putterZoomValue", &G::putterZoomValue)
      .Field("zoomValue", &G::zoomValue)
      .Field("fieldOfView", &G::fieldOfView)
      .Field("leaveFieldOfView", &G::leaveFieldOfView)
      .Field("beforeShootPos", &G::beforeShootPos)
      .Field("score", &G::score)
      .Field("shakeTransform", &G::shakeTransform)
      .Property<double>("startDataTime", [](G& g) { return Seconds(g.startDataTime.time_since_epoch()); }, nullptr)
      .Property<double>("totalTime", [](G& g) { return Seconds(g.totalTime); }, nullptr)
      .Field("reseting", &G::reseting)
      .Field("subCameras", &G::subCameras)
      .Field("startCut", &G::startCut)
      .Field("scoreLimit", &G::scoreLimit)
      .Field("shotCancel", &G::shotCancel)
      .Field("gameset", &G::gameset)
      .Op("GetGameSet", &G::GetGameSet)
      .Op("SetTargetWithAngle", &G::SetTargetWithAngle)
      .Op("Fire", &G::Fire)
      .Op("ChangeAngleValue", &G::ChangeAngleValue)
      .Op("AddScore", &G::AddScore)
      .Op("Reset", &G::Reset)
      .Op("GameSet", &G::GameSet)
      .Op("Overlook", &G::Overlook)
      .Op("Quality", &G::Quality)
      .Op("Option", &G::Option)
      .Op("OnBallMove", &G::OnBallMove)
      .Op("OnBallStop", &G::OnBallStop)
      .Op("ScoreCheck", &G::ScoreCheck)
      .Op("ResetProg", &G::ResetProg)
      .Op("BallState", &G::BallState)
      .Op("AngleSlider", &G::AngleSlider)
      .Op("GroundState", &G::GroundState)
      .Op("GroundImageView", &G::GroundImageView)
      .Op("PinchInOut", &G::PinchInOut)
      .Op("SubCamControll", &G::SubCamControll)
      .Op("ControllEnable", &G::ControllEnable)
      .Op("Exit", &G::Exit)
      .Op("ExitYes", &G::ExitYes)
      .Op("FadeCover", &G::FadeCover)
      .Op("ResultOpen", &G::ResultOpen)
      .Op("ReleaseOpen", &G::ReleaseOpen)
      .Op("ScoreView", &G::ScoreView)
      .Op("StartCutSkippable", &G::StartCutSkippable)
      .Op("FinishStartCut", &G::FinishStartCut);
}
