// The hub of a hole: strokes, aim and shot, the ball's rest, grounds, camera control and hole-out. This file
// and GameController.cpp hold the state and the order of the frame; the work of each part of the hole is in
// its own file: Aim, GroundDisplay, HoleCamera and Strokes.
#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/camera/FollowZoom.h"
#include "platform/camera/OrbitalFollow.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace kr {
class AudioSource;
class Canvas;
class Joystick;
class Slider;
class Text;
class UiImage;
}  // namespace kr

class Ball;
class GameSetPanel;
class ReleasePanel;
class Result;
class Tutorial;
class ExitPanel;
class CameraStickHandler;
class RetryController;
class SurpriseController;

class GameController : public kr::Component {
 public:
  static kr::Ref<GameController> In;

  int holeNumber = 0;
  int courseNumber = 1;
  int parSetPoint = 3;
  kr::Ref<kr::VirtualCamera> cam;
  kr::Ref<kr::OrbitalFollow> transposer;
  kr::Ref<kr::FollowZoom> followZoom;
  kr::Vec3 camRotation{0.0f};
  kr::Vec3 camAngle{0.0f};
  kr::Ref<kr::Canvas> canvas;
  kr::Ref<kr::Node> gameSetPanel;
  kr::Ref<kr::Joystick> cameraStick;
  kr::Ref<kr::Joystick> pullStick;
  kr::Ref<kr::UiImage> pullArea;
  kr::Ref<CameraStickHandler> cameraStickHandler;
  kr::Ref<kr::Node> firePoint;
  kr::Ref<Ball> ball;
  kr::Ref<kr::Node> targetPoint;
  kr::Ref<kr::Node> aimPoint;
  kr::Ref<kr::Node> shootBase;
  kr::Ref<kr::Node> turret;
  kr::Vec3 aimOffset{3, 0, 3};
  float maxDistance = 150;
  float topLimitDistance = 100;
  kr::Ref<kr::Slider> angleSlider;
  kr::Ref<kr::Node> angleLine;
  kr::Ref<kr::LineRenderer> powerLine;
  kr::Ref<kr::Text> groundText;
  kr::Ref<kr::UiImage> menuBtnFrontImg;
  kr::Ref<kr::UiImage> menuBtnIconPlus;
  kr::Ref<kr::UiImage> menuBtnIconMinus;
  std::vector<kr::Ref<kr::Node>> qualityBtns;
  kr::Ref<kr::Node> optionArea;
  kr::Gradient lineGradientNormal;
  kr::Gradient lineGradientMax;
  kr::Ref<kr::UiImage> allBlack;
  kr::Ref<kr::Node> overlookBtn;
  kr::Ref<kr::UiImage> overlookFrontImg;
  kr::Ref<kr::UiImage> overlookIcon;
  kr::Ref<kr::Node> startCutArea;
  kr::Ref<kr::Node> groundTypeImgs;
  float lastAngle = 40;
  float shootAngle = 40;
  kr::Vec3 powerLinePos{0.0f};
  bool optionOpen = false;
  bool overlook = false;
  std::string groundFormat = "{0}";
  kr::Ref<kr::Text> scoreText;
  kr::Ref<kr::Node> holeFlag;
  kr::Ref<kr::Node> ballFlag;
  kr::Ref<kr::AudioSource> shotAudio;
  kr::Ref<kr::Camera> mainCam;
  kr::Ref<kr::Camera> lineCam;
  kr::Ref<kr::Node> cameraOverlookPoint;
  kr::Ref<kr::Node> cameraStandbyPoint;
  kr::Ref<kr::Node> holeCircle;
  kr::Ref<kr::Node> ballCircle;
  // Panels and dialogs of the hole end and the menu.
  kr::Ref<ExitPanel> exitPanel;
  kr::Ref<kr::Node> championshipInfo;
  kr::Ref<Result> resultCtrl;
  kr::Ref<kr::Node> cancelView;
  kr::Ref<ReleasePanel> releasePanel;
  kr::Ref<Tutorial> tutorial;
  kr::Ref<RetryController> retryController;
  kr::Ref<SurpriseController> surprise;
  float holePosY = 1;
  bool camReverse = false;
  float currentSpeed = 0;
  float currentTimeOfFlight = 0;
  float lastShotTime = 0;
  float lastShotTimeOfFlight = 0;
  float cooldown = 1;
  float initialDistance = 0;
  kr::Vec3 targetPosition{0.0f};
  float touchDistance = 0;
  float zoomWidth = 0;
  bool ballMove = true;
  bool standby = false;
  float bias = 0;
  float followOffsetY = 0;
  float followZoomWidth = 0;
  float putterZoomValue = 0;
  float zoomValue = 0;
  float fieldOfView = 0;
  float leaveFieldOfView = 0;
  kr::Vec3 beforeShootPos{0.0f};
  int score = 0;
  kr::Ref<kr::Node> shakeTransform;
  std::chrono::system_clock::time_point startDataTime{};
  std::chrono::system_clock::duration totalTime{};
  bool reseting = false;
  std::vector<kr::Ref<kr::Camera>> subCameras;
  bool startCut = false;
  int scoreLimit = 0;
  bool shotCancel = false;
  bool gameset = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  bool GetGameSet() const { return gameset; }
  void SetTargetWithAngle(kr::Vec3 point, float angle);
  void Fire();
  void ChangeAngleValue();
  void AddScore(bool reset);
  void Reset(bool btn);
  void GameSet();
  void Overlook();
  void Quality(int value);
  void Option();

  void OnBallMove();
  void OnBallStop();
  void ScoreCheck();
  void ResetProg();
  float BallState();
  void AngleSlider(bool onGreen);
  void GroundState();
  void GroundImageView(int num);
  bool PinchInOut();
  void SubCamControll();
  void ControllEnable(bool isOn);

  // The in-hole menu and the panels (HoleMenu.cpp).
  void Exit();
  void ExitYes();
  void FadeCover(bool isOn, float time);
  void ResultOpen(int target);
  void ReleaseOpen();
  void ScoreView();

  // The opening flight (FlyOver.cpp). A tap skips it unless the championship banner's object is shown:
  // the banner holds the skip off by being active, and lets it go by hiding itself.
  bool StartCutSkippable() const;
  // Ends the flight at once, as a hole without its camera points does: the controls pass now.
  void FinishStartCut();

  // The ground names shown on screen for a tag, "" for anything else.
  static std::string GroundName(const std::string& tag);

 private:
  static void LogOp(const char* op);
  // Steps of the frame, in the order Update runs them.
  void UpdateGauges();
  bool ReleaseShot();  // true: the pull was let go and the shot fired
  void ReadCameraStick();
  void TrackBall();
  bool TurnCamera();  // true: the camera turned, aiming waits
  void PullTarget();
  void StartCamera();
  bool OnPuttingGround() const;  // the launch angle is held at 0 there

  kr::Routine StartCut();
  kr::Routine SkipStartCut();
  kr::Routine Blinking();
  kr::Routine TutorialOpen();
  kr::Routine ResetConf();
  kr::Routine HoleOut();
  void SetOverlookButtonInteractable(bool on);
  GameSetPanel* GameSetPanelComponent() const;
  float SliderValue() const;
  float SliderMax() const;

  kr::Tween coverFade_;  // the cover's latest dim or undim
  bool aimSinceRest_ = false;  // an aim was computed since the ball came to rest: a release may fire it
  std::vector<kr::Tween> overlookTweens_;  // the overview's flight in or out, stopped when it turns round
};
