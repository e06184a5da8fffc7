/*
 * Builds two screens, the hole's controls and the exit confirmation, and joins them to the
 * GameController in both directions. The controller receives the nodes and components it drives,
 * while button and slider input comes back through listeners that hold a Ref and test it before
 * calling. The hole's screen is loaded first, then the slider, buttons and overlays are wired, and
 * the exit panel comes last. The controller's lastAngle must be set beforehand, as the slider
 * starts from it.
 */
#include "scenes/HoleInterface.h"

#include "flow/ExitPanel.h"
#include "hole/CameraStickHandler.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "scenes/GaugeNeedle.h"
#include "scenes/ui/ScreenLoader.h"

namespace {

// Every name the wiring below asks the screen for.
const std::vector<std::string> kRefs = {
    "canvas",         "pullArea",        "pullStick",        "cameraStick",      "angleSlider",  "angleGauge",
    "angleLine",      "needleDots",      "groundTypeImgs",   "groundText",       "scoreText",    "menuButton",
    "menuBtnFrontImg", "menuBtnIconPlus", "menuBtnIconMinus", "optionArea",       "qualityBtns",  "overlookBtn",
    "overlookButton", "overlookFrontImg", "overlookIcon",     "cancelView",       "startCutArea", "allBlack",
    "scoreButton",    "exitButton"};
const std::vector<std::string> kExitRefs = {"exitPanel", "mainCanvasGroup", "subCanvasGroup", "yesButton", "noButton"};

void WireSlider(const screen::Screen& s, GameController& gc, float sliderMax) {
  kr::Slider* slider = s.Get<kr::Slider>("angleSlider");
  // The maximum goes in before the value, so lastAngle is set against this hole's range, not the
  // screen file's.
  slider->SetMaxValue(sliderMax);
  // Sets the start without raising onValueChanged, so ChangeAngleValue does not run for it.
  slider->SetValueWithoutNotify(gc.lastAngle);
  gc.angleSlider = slider;
  gc.angleLine = s.Node("angleLine");
  kr::Ref<GameController> ref(&gc);
  // The new value is dropped here, because the controller already holds the slider itself,
  // assigned above.
  slider->onValueChanged.AddListener([ref](float) {
    if (ref) ref->ChangeAngleValue();
  });

  // UI images are drawn upright, so the turned needle is drawn as dots.
  auto* drawn = s.Node("angleGauge")->AddComponent<GaugeNeedle>();
  // GaugeNeedle reads the z angle of this same node, and with its default spacing of 11 puts the
  // dots 11, 22 and 33 units out, in list order.
  drawn->needle = gc.angleLine;
  for (kr::Node* dot : s.Nodes("needleDots")) drawn->dots.emplace_back(kr::RectTransform::Of(dot));
}

void WireButtons(const screen::Screen& s, GameController& gc) {
  kr::Ref<GameController> ref(&gc);
  gc.menuBtnFrontImg = s.Get<kr::UiImage>("menuBtnFrontImg");
  gc.menuBtnIconPlus = s.Get<kr::UiImage>("menuBtnIconPlus");
  gc.menuBtnIconMinus = s.Get<kr::UiImage>("menuBtnIconMinus");
  s.Get<kr::Button>("menuButton")->onClick.AddListener([ref] {
    if (ref) ref->Option();
  });

  gc.optionArea = s.Node("optionArea");
  int level = 0;
  for (kr::Node* b : s.Nodes("qualityBtns")) {
    // The level is captured by value, so each button keeps its own number: the first calls
    // Quality(0), the third Quality(2). The buttons are stored in the same order.
    b->GetComponent<kr::Button>()->onClick.AddListener([ref, level] {
      if (ref) ref->Quality(level);
    });
    gc.qualityBtns.emplace_back(b);
    ++level;
  }

  s.Get<kr::Button>("scoreButton")->onClick.AddListener([ref] {
    if (ref) ref->ScoreView();
  });
  s.Get<kr::Button>("exitButton")->onClick.AddListener([ref] {
    if (ref) ref->Exit();
  });

  gc.overlookBtn = s.Node("overlookBtn");
  gc.overlookFrontImg = s.Get<kr::UiImage>("overlookFrontImg");
  gc.overlookIcon = s.Get<kr::UiImage>("overlookIcon");
  s.Get<kr::Button>("overlookButton")->onClick.AddListener([ref] {
    if (ref) ref->Overlook();
  });
}

// The exit confirmation, a screen of its own above the hole's.
bool BuildExitPanel(kr::Scene& scene, GameController& gc, std::string& error) {
  screen::Screen s;
  if (!screen::BuildScreen(scene, "ExitPanel", kExitRefs, s, error)) return false;
  auto* panel = s.Node("exitPanel")->AddComponent<ExitPanel>();
  panel->mainCanvasGroup = s.Get<kr::CanvasGroup>("mainCanvasGroup");
  panel->subCanvasGroup = s.Get<kr::CanvasGroup>("subCanvasGroup");
  kr::Ref<ExitPanel> ref(panel);
  s.Get<kr::Button>("yesButton")->onClick.AddListener([ref] {
    if (ref) ref->OnYes();
  });
  s.Get<kr::Button>("noButton")->onClick.AddListener([ref] {
    if (ref) ref->OnNo();
  });
  // Set last, so a screen that fails to build leaves the controller's exitPanel as it was.
  gc.exitPanel = panel;
  return true;
}

}  // namespace

bool HoleInterface::Build(kr::Scene& scene, GameController& gc, float sliderMax, std::string& error) {
  screen::Screen s;
  if (!screen::BuildScreen(scene, "HoleInterface", kRefs, s, error)) return false;
  gc.canvas = s.Get<kr::Canvas>("canvas");
  // Lit only once the ball is ready, which the ready cue marks.
  gc.pullArea = s.Get<kr::UiImage>("pullArea");
  gc.pullStick = s.Get<kr::Joystick>("pullStick");
  kr::Joystick* camera = s.Get<kr::Joystick>("cameraStick");
  camera->GetNode()->AddComponent<CameraStickHandler>();
  gc.cameraStick = camera;

  WireSlider(s, gc, sliderMax);
  gc.groundTypeImgs = s.Node("groundTypeImgs");
  gc.groundText = s.Get<kr::Text>("groundText");
  gc.scoreText = s.Get<kr::Text>("scoreText");
  WireButtons(s, gc);
  gc.cancelView = s.Node("cancelView");
  gc.startCutArea = s.Node("startCutArea");
  gc.allBlack = s.Get<kr::UiImage>("allBlack");
  // A failure here returns false although the hole's controls are already wired to gc; HoleScene
  // logs the error and carries on.
  return BuildExitPanel(scene, gc, error);
}
