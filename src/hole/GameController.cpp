#include "hole/GameController.h"

#include <algorithm>
#include <cmath>

#include "hole/Ball.h"
#include "hole/CameraStickHandler.h"
#include "hole/ProjectileMath.h"
#include "hole/SceneCall.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "state/GlobalDatas.h"

using kr::Vec3;

kr::Ref<GameController> GameController::In;

namespace {
const kr::Color kPressedGrey{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
const kr::Color kIdleGrey{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
const kr::Color kWhite{1, 1, 1, 1};

void LogOp(const char* op) { kr::Log::Info(std::string("GameController ") + op); }

void SetActive(const kr::Ref<kr::Node>& node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

std::string GameController::GroundName(const std::string& tag) {
  if (tag == "Normal") return "Fairway";
  if (tag == "Green") return "Green";
  if (tag == "Soft") return "Rough";
  if (tag == "Sink") return "Bunker";
  if (tag == "Water") return "Pond";
  return "";
}

void GameController::Awake() { In = this; }

void GameController::OnDestroy() {
  if (In == this) In = nullptr;
}

void GameController::Start() {
  kr::Engine::Get().targetFrameRate = 60;
  Quality(kr::Prefs::GetInt("Quality", 0));

  courseNumber = GlobalDatas::select_course_number;
  holeNumber = GlobalDatas::select_hole_number;
  if ((courseNumber == 1 || courseNumber == 2) && holeNumber >= 1 && holeNumber <= 10)
    parSetPoint = courseNumber == 1 ? GlobalDatas::course_one_hole_par[holeNumber - 1]
                                    : GlobalDatas::course_two_hole_par[holeNumber - 1];
  scoreLimit = 4 * parSetPoint;

  subCameras.clear();
  if (mainCam)
    for (kr::Camera* c : mainCam->GetNode()->GetComponentsInChildren<kr::Camera>(true)) subCameras.emplace_back(c);
  if (cam) {
    transposer = cam->GetNode()->GetComponent<kr::OrbitalFollow>();
    followZoom = cam->GetNode()->GetComponent<kr::FollowZoom>();
  }
  if (cameraStick) cameraStickHandler = cameraStick->GetNode()->GetComponent<CameraStickHandler>();

  // The markers pulse for as long as the hole lasts.
  kr::Sequence pulse;
  bool first = true;
  auto add = [&](const kr::Tween& t) {
    if (first) pulse.Append(t);
    else pulse.Join(t);
    first = false;
  };
  if (pullArea) add(kr::Tweens::Scale(pullArea->GetNode(), 1.05f, 0.3f));
  if (holeCircle) add(kr::Tweens::Scale(holeCircle.Get(), 16.0f, 0.3f));
  if (ballCircle) add(kr::Tweens::Scale(ballCircle.Get(), 16.0f, 0.3f));
  first = true;
  if (pullArea) add(kr::Tweens::Scale(pullArea->GetNode(), 1.0f, 0.3f));
  if (holeCircle) add(kr::Tweens::Scale(holeCircle.Get(), 15.0f, 0.3f));
  if (ballCircle) add(kr::Tweens::Scale(ballCircle.Get(), 15.0f, 0.3f));
  pulse.SetLoops(-1);
  pulse.AsTween().SetTarget(GetNode());

  if (transposer) {
    bias = transposer->headingBias;
    followOffsetY = transposer->followOffset.y;
  }
  if (followZoom) followZoomWidth = followZoom->width;
  if (mainCam) fieldOfView = mainCam->fieldOfView;

  AddScore(true);
  // No opening flight in this build of the hole: control passes to the player at once.
  startDataTime = kr::Time::Now();
  initialDistance = maxDistance;

  kr::Node* shaker = GetNode()->GetScene()->CreateNode("Shaker");
  shakeTransform = shaker;
  kr::Tweens::ShakePosition(shaker, 30, 0.5f, 1, 90, false, false).SetLoops(-1);
}

float GameController::SliderValue() const { return angleSlider ? angleSlider->GetValue() : 0.0f; }
float GameController::SliderMax() const { return angleSlider ? angleSlider->GetMaxValue() : 0.0f; }

void GameController::Update() {
  Ball* b = ball.Get();
  if (!b) return;
  kr::Node* ballNode = b->GetNode();

  if (overlook && kr::Input::GetMouseButtonUp(0) && ballFlag && ballFlag->activeSelf()) Overlook();

  if (holeFlag) holeFlag->Rotate(Vec3(0, 1, 0));
  if (ballFlag) ballFlag->Rotate(Vec3(0, 1, 0));

  // Gauges.
  if (cam) camAngle = cam->GetNode()->GetEulerAngles();
  if (angleLine) angleLine->SetRotation(kr::QuatFromEuler(Vec3(0, 0, SliderValue())));
  if (powerLine) {
    if (cam) powerLine->GetNode()->SetRotation(cam->GetNode()->GetRotation());
    powerLinePos.x = 0;
    powerLinePos.y = 0;
    powerLine->SetPosition(1, Vec3(0, 0, powerLinePos.z));
  }

  // Release: the stick reads exactly 0 once the finger has left it.
  if (glm::length(targetPosition) >= 0.1f && pullStick && pullStick->Horizontal() == 0 &&
      pullStick->Vertical() == 0) {
    targetPosition = Vec3(0.0f);
    Fire();
    return;
  }

  if (PinchInOut()) return;

  float dragSpeed = cameraStickHandler ? cameraStickHandler->dragSpeed : 0.0f;
  if (cameraStick) {
    camRotation.x = cameraStick->Horizontal() * dragSpeed * 2;
    camRotation.z = cameraStick->Vertical() * dragSpeed * 3;
  }

  if (aimPoint) aimPoint->SetPosition(ballNode->GetPosition());
  if (targetPoint && b->isGround && !b->isMove) targetPoint->SetPosition(ballNode->GetPosition() - Vec3(0, 0.5f, 0));

  standby = glm::length(targetPosition) > 0;
  bool held = kr::Input::GetMouseButton(0);
  if (standby) shotCancel = pullStick && pullStick->Vertical() > 0 && held;
  else shotCancel = shotCancel && held;
  SetActive(cancelView, shotCancel);

  if (glm::length(camRotation) >= 0.1f) {
    if (transposer) {
      transposer->headingBias += camRotation.x * 0.75f;
      transposer->followOffset.y = std::clamp(transposer->followOffset.y + camRotation.z / -6.0f, 0.494f, 28.284f);
    }
    return;
  }

  Aim();
}

void GameController::Aim() {
  float h = pullStick ? pullStick->Horizontal() : 0.0f;
  float v = pullStick ? pullStick->Vertical() : 0.0f;
  targetPosition.x = h;
  targetPosition.z = v < 0 ? v : 0.0f;
  if (targetPosition.z == 0) targetPosition.x = 0;
  targetPosition.y = 0;

  float dt = kr::Time::deltaTime();
  if (!standby) {
    putterZoomValue = std::max(0.0f, putterZoomValue - 20 * dt);
    return;
  }

  float m = BallState();
  if (ball->state == "Green") putterZoomValue = std::min(20.0f, putterZoomValue + 20 * dt);

  float value = SliderValue();
  float top = SliderMax();
  // Steep shots reach less far: from half the slider's range to its top the reach falls to the limit.
  if (m == initialDistance) {
    float t = kr::InverseLerp(top / 2, top, value);
    m = m + (topLimitDistance - m) * t;
  }
  float a = kr::InverseLerp(0, top / 2, value);
  if (a <= 0) a = 0.1f;
  m *= a;

  targetPosition.z = -(targetPosition.z * m);
  if (transposer) transposer->headingBias += targetPosition.x * 0.75f;
  targetPosition = kr::QuatFromEuler(Vec3(0, camAngle.y, 0)) * targetPosition;
  if (!targetPoint) return;
  targetPoint->SetPosition(targetPoint->GetPosition() + targetPosition);

  float dist = glm::distance(ball->GetNode()->GetPosition(), targetPoint->GetPosition());
  float p = kr::InverseLerp(0, m, dist);
  powerLinePos.y = 10 * p;
  // Strong shots are less precise: the target strays with the shaker's wander.
  float s = p >= 0.5f ? p : 0.0f;
  Vec3 shake = shakeTransform ? shakeTransform->GetPosition() : Vec3(0.0f);
  powerLinePos.x = a * s * shake.x;
  powerLinePos.y += a * s * shake.y;
  targetPoint->SetLocalPosition(targetPoint->GetLocalPosition() +
                                Vec3(10 * a * s * shake.y, 0, 10 * a * s * shake.x));
  if (powerLine) {
    powerLine->SetPosition(1, powerLinePos);
    powerLine->colorGradient = dist >= m - 1 ? lineGradientMax : lineGradientNormal;
  }
  SetTargetWithAngle(targetPoint->GetPosition(), value);
}

void GameController::FixedUpdate() {
  Ball* b = ball.Get();
  if (!b) return;
  bool moving = !b->isGround ? true : b->isMove;
  if (moving != ballMove) {
    if (ballMove) OnBallStop();
    else OnBallMove();
    ballMove = moving;
  }
  bool ready = !standby && b->isGround && !b->isMove && pullStick && pullStick->IsEnabled() && !shotCancel;
  if (pullArea) {
    if (ready && !pullArea->IsEnabled() && !startCut) GlobalDatas::SetSE(0, 1);
    pullArea->SetEnabled(ready);
  }
  GroundState();
  SubCamControll();
}

void GameController::OnBallMove() {
  if (pullStick) pullStick->SetEnabled(false);
  SetOverlookButtonInteractable(false);
}

void GameController::OnBallStop() {
  if (pullStick) pullStick->SetEnabled(true);
  if (powerLine) {
    kr::Node* line = powerLine->GetNode();
    line->SetLocalPosition(Vec3(0.0f));
    line->SetPosition(line->GetPosition() + Vec3(0, 1, 0));
  }
  Vec3 pos = ball->GetNode()->GetPosition();
  if (shootBase) shootBase->SetPosition(pos - Vec3(0, 0.5f, 0));
  beforeShootPos = pos;
  BallState();
  SetOverlookButtonInteractable(true);
  ScoreCheck();
}

void GameController::SetOverlookButtonInteractable(bool on) {
  if (!overlookBtn) return;
  if (auto* button = overlookBtn->GetComponent<kr::Button>()) button->interactable = on;
}

void GameController::SetTargetWithAngle(Vec3 point, float angle) {
  Vec3 origin = firePoint ? firePoint->GetPosition() : ball->GetNode()->GetPosition();
  Vec3 d = point - origin;
  Vec3 h(d.x, 0, d.z);
  float distance = glm::length(h);
  float g = glm::length(kr::Physics::GetGravity());
  float rad = angle * kr::kPi / 180.0f;
  currentSpeed = ProjectileMath::LaunchSpeed(distance, -d.y, g, rad);
  if (shootBase) shootBase->SetRotation(kr::LookRotation(h, Vec3(0, 1, 0)) * kr::QuatFromEuler(Vec3(-90, -90, 0)));
  if (turret)
    turret->SetLocalRotation(kr::QuatFromEuler(Vec3(90, 90, 0)) * kr::AngleAxis(angle, Vec3(0, 0, 1)));
  currentTimeOfFlight = ProjectileMath::TimeOfFlight(currentSpeed, rad, -d.y, g);
}

void GameController::Fire() {
  LogOp("Fire");
  if (kr::Time::time() <= lastShotTime + cooldown) return;
  kr::Rigidbody* body = ball ? ball->rigid.Get() : nullptr;
  if (!body && ball) body = ball->GetNode()->GetComponent<kr::Rigidbody>();
  if (body && turret) {
    body->SetVelocity(turret->Up() * currentSpeed);
    if (SliderValue() > 0) body->AddTorque(-turret->Forward() * currentSpeed, kr::ForceMode::Impulse);
  }
  lastShotTime = kr::Time::time();
  lastShotTimeOfFlight = currentTimeOfFlight;
  if (ball->state != "Green") lastAngle = SliderValue();
  AddScore(false);
  if (shotAudio) {
    float dist = targetPoint ? glm::distance(ball->GetNode()->GetPosition(), targetPoint->GetPosition()) : 0.0f;
    shotAudio->volume = kr::InverseLerp(0, initialDistance, dist);
    shotAudio->Play();
  }
}

void GameController::ChangeAngleValue() {
  if (ball && ball->state != "Green") lastAngle = SliderValue();
}

void GameController::AddScore(bool reset) {
  LogOp("AddScore");
  score = reset ? 0 : score + 1;
  if (scoreText) scoreText->text = "Par  " + std::to_string(parSetPoint) + " / Shot  " + std::to_string(score);
}

void GameController::ScoreCheck() {
  if (score < scoreLimit) return;
  if (pullStick) pullStick->SetEnabled(false);
  SetOverlookButtonInteractable(false);
  SceneCall::Invoke(GameSetPanelComponent(), "GiveUpEnable");
}

void GameController::Reset(bool btn) {
  LogOp("Reset");
  if (gameset) return;
  if (btn) {
    StartRoutine(ResetConf());
    return;
  }
  if (kr::Rigidbody* body = ball ? ball->rigid.Get() : nullptr) {
    body->SetPosition(beforeShootPos);
    body->SetVelocity(Vec3(0.0f));
  } else if (ball) {
    ball->GetNode()->SetPosition(beforeShootPos);
  }
}

kr::Routine GameController::ResetConf() {
  kr::Component* dialog = retryController.Get();
  if (!dialog) co_return;
  SceneCall::SetField(dialog, "resetConf", kr::Value::Bool(true));
  SceneCall::Invoke(dialog, "Open");
  while (true) {
    co_await kr::NextFrame();
    kr::Value answer = SceneCall::Invoke(retryController.Get(), "GetReset");
    if (answer.kind == kr::Value::Kind::String && answer.s.empty()) continue;
    if (answer.kind == kr::Value::Kind::String && answer.s == "Yes") ResetProg();
    co_return;
  }
}

void GameController::ResetProg() {
  reseting = true;
  SceneCall::Invoke(GameSetPanelComponent(), "ResetEnable");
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
  zoomValue = 0;
  lastAngle = shootAngle;
  AngleSlider(false);
  if (surprise) SceneCall::Invoke(surprise.Get(), "SurpriseReset");
  if (holeFlag) {
    kr::Node* room = holeFlag->GetRoot();
    for (kr::Component* c : SceneCall::FindAllActive(room, "MovableInterior")) SceneCall::Invoke(c, "ResetTransform");
    for (kr::Component* c : SceneCall::FindAllActive(room, "CrackScreen")) SceneCall::Invoke(c, "ResetCrack");
    for (kr::Component* c : SceneCall::FindAllActive(room, "FallObject")) SceneCall::Invoke(c, "ResetFall");
  }
}

kr::Component* GameController::GameSetPanelComponent() const {
  return SceneCall::Find(gameSetPanel.Get(), "GameSetPanel");
}

void GameController::GameSet() {
  LogOp("GameSet");
  totalTime = kr::Time::Now() - startDataTime;
  if (optionOpen) Option();
  if (retryController) retryController->GetNode()->SetActive(false);
  if (exitPanel) exitPanel->GetNode()->SetActive(false);
  if (resultCtrl) resultCtrl->GetNode()->SetActive(false);
  if (allBlack) allBlack->color.a = 0;
  gameset = true;
  StartRoutine(HoleOut());
}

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
  SceneCall::Invoke(GameSetPanelComponent(), "Enable", {kr::Value::Int(score)});
}

float GameController::BallState() {
  const std::string& state = ball->state;
  if (state.empty()) return maxDistance;
  if (state == "Normal" || state == "Green") {
    AngleSlider(state == "Green");
    return maxDistance;
  }
  if (state == "Soft") {
    AngleSlider(false);
    return 0.6f * maxDistance;
  }
  if (state == "Sink" || state == "Water") {
    AngleSlider(false);
    return 0.4f * maxDistance;
  }
  return maxDistance;
}

void GameController::AngleSlider(bool onGreen) {
  if (!angleSlider) return;
  angleSlider->SetValue(onGreen ? 0.0f : lastAngle);
  angleSlider->interactable = !onGreen;
}

void GameController::GroundState() {
  std::string name;
  const std::string& state = ball->state;
  if (state == "Normal") {
    name = "Fairway";
    GroundImageView(0);
  } else if (state == "Green") {
    name = "Green";
    GroundImageView(3);
  } else if (state == "Soft") {
    name = "Rough";
    GroundImageView(1);
  } else if (state == "Sink") {
    name = "Bunker";
    GroundImageView(2);
  } else if (state == "Water") {
    SceneCall::Invoke(GameSetPanelComponent(), "PondEnable");
    GroundImageView(-1);
    name = "Pond";
  }
  if (!groundText) return;
  std::string text = groundFormat;
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
  groundText->text = text;
}

void GameController::GroundImageView(int num) {
  if (!groundTypeImgs) return;
  for (size_t i = 0; i < groundTypeImgs->ChildCount(); ++i)
    groundTypeImgs->GetChild(i)->SetActive(static_cast<int>(i) == num);
}

bool GameController::PinchInOut() {
  if (overlook) return true;
  zoomValue = std::clamp(zoomValue, -10.0f, 60.0f);
  if (followZoom)
    followZoom->width = std::clamp(followZoomWidth + zoomValue - putterZoomValue, followZoom->minFOV,
                                   followZoom->maxFOV);
  if (kr::Input::touchCount() < 2) {
    zoomValue -= kr::Input::mouseScrollDelta().y;
    return false;
  }
  kr::Touch t0 = kr::Input::GetTouch(0);
  kr::Touch t1 = kr::Input::GetTouch(1);
  float distance = glm::distance(t0.position, t1.position);
  if (t1.phase == kr::TouchPhase::Began) {
    touchDistance = distance;
    zoomWidth = followZoom ? followZoom->width : 0.0f;
  } else if (t0.phase == kr::TouchPhase::Moved && t1.phase == kr::TouchPhase::Moved) {
    zoomValue = 0.75f * zoomWidth * touchDistance / distance - followZoomWidth;
  }
  return true;
}

void GameController::SubCamControll() {
  if (!mainCam) return;
  for (auto& c : subCameras)
    if (c) c->fieldOfView = mainCam->fieldOfView;
}

void GameController::Overlook() {
  LogOp("Overlook");
  kr::Node* camNode = mainCam ? mainCam->GetNode() : nullptr;
  if (!overlook) {
    if (overlookFrontImg) overlookFrontImg->color = kPressedGrey;
    if (overlookIcon) overlookIcon->color = kWhite;
    if (cam) cam->SetEnabled(false);
    if (ballFlag && ball) ballFlag->SetPosition(ball->GetNode()->GetPosition());
    ControllEnable(false);
    if (camNode && cameraOverlookPoint) {
      kr::Camera* rendering = mainCam.Get();
      kr::Tweens::Move(camNode, cameraOverlookPoint->GetPosition(), 1);
      leaveFieldOfView = rendering->fieldOfView;
      kr::Tweens::To<float>([rendering] { return rendering->fieldOfView; },
                            [rendering](const float& f) { rendering->fieldOfView = f; }, fieldOfView, 0.75f, rendering);
      kr::Ref<GameController> self(this);
      kr::Tweens::Rotate(camNode, cameraOverlookPoint->GetEulerAngles(), 0.75f).OnComplete([self] {
        if (!self) return;
        if (self->lineCam) self->lineCam->farClipPlane = 1000;
        SetActive(self->holeCircle, true);
        SetActive(self->ballFlag, true);
      });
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
    kr::Tweens::Rotate(camNode, rig->GetEulerAngles(), 0.75f);
    kr::Tweens::To<float>([rendering] { return rendering->fieldOfView; },
                          [rendering](const float& f) { rendering->fieldOfView = f; }, leaveFieldOfView, 0.75f,
                          rendering);
    kr::Ref<GameController> self(this);
    kr::Tweens::Move(camNode, rig->GetPosition(), 1).OnComplete([self] {
      if (!self) return;
      if (self->lineCam) self->lineCam->farClipPlane = 100;
      SetActive(self->holeCircle, false);
      if (self->cam) self->cam->SetEnabled(true);
      self->ControllEnable(true);
    });
  }
  overlook = false;
}

void GameController::Quality(int value) {
  LogOp("Quality");
  kr::QualitySettings::SetQualityLevel(value);
}

void GameController::Option() {
  LogOp("Option");
  if (gameset) return;
  optionOpen = !optionOpen;
}

void GameController::ControllEnable(bool isOn) {
  LogOp("ControllEnable");
  if (angleSlider && angleSlider->GetNode()->GetParent()) angleSlider->GetNode()->GetParent()->SetActive(isOn);
  if (pullArea) pullArea->GetNode()->SetActive(isOn);
  if (cameraStick) cameraStick->GetNode()->SetActive(isOn);
  if (pullStick) pullStick->GetNode()->SetActive(isOn);
}

namespace {
// A gradient seen as its colours, evenly spaced from 0 to 1.
std::vector<kr::Color> GradientColors(const kr::Gradient& g) {
  std::vector<kr::Color> out;
  for (auto& k : g.ColorKeys()) out.push_back(k.color);
  return out;
}
kr::Gradient GradientOf(const std::vector<kr::Color>& colors) {
  std::vector<kr::GradientColorKey> keys;
  for (size_t i = 0; i < colors.size(); ++i)
    keys.push_back({colors[i], colors.size() < 2 ? 0.0f : static_cast<float>(i) / static_cast<float>(colors.size() - 1)});
  std::vector<kr::GradientAlphaKey> alphas;
  for (auto& k : keys) alphas.push_back({k.color.a, k.time});
  kr::Gradient g;
  g.SetKeys(std::move(keys), std::move(alphas));
  return g;
}
double Seconds(std::chrono::system_clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

KR_REGISTER(GameController) {
  using G = GameController;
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
      .Op("ControllEnable", &G::ControllEnable);
}
