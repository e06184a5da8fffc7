// GameController, the in-hole menu: the sliding options with the quality buttons, the score view, the exit
// through its confirmation, the dimming cover, the play controls' switch and the first-time tutorial.
#include "flow/ExitPanel.h"
#include "hole/GameController.h"
#include "results/ReleasePanel.h"
#include "results/Result.h"
#include "tutorial/Tutorial.h"
#include "platform/core/Node.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Joystick.h"
#include "state/GlobalDatas.h"

namespace {
const kr::Color kGrey{80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1};
const kr::Color kWhite{1, 1, 1, 1};
constexpr float kSlide = 275;  // how far the options slide in, reference units
constexpr float kSlideTime = 0.3f;
constexpr float kCoverDim = 0.75f;

kr::Node* CoverOf(const kr::Ref<kr::UiImage>& allBlack) {
  return allBlack ? allBlack->GetNode()->GetParent() : nullptr;
}
}  // namespace

void GameController::Option() {
  LogOp("Option");
  if (gameset) return;
  if (menuBtnFrontImg) menuBtnFrontImg->color = optionOpen ? kWhite : kGrey;
  if (menuBtnIconPlus) menuBtnIconPlus->GetNode()->SetActive(optionOpen);
  if (menuBtnIconMinus) menuBtnIconMinus->GetNode()->SetActive(!optionOpen);
  if (kr::RectTransform* rect = optionArea ? kr::RectTransform::Of(optionArea.Get()) : nullptr) {
    // From wherever the menu stands now, so a press mid-slide turns it round.
    kr::Vec2 to = rect->anchoredPosition + kr::Vec2(optionOpen ? kSlide : -kSlide, 0);
    kr::Tweens::AnchorPos(rect, to, kSlideTime);
  }
  optionOpen = !optionOpen;
}

void GameController::Quality(int value) {
  LogOp("Quality");
  kr::QualitySettings::SetQualityLevel(value);
  // The start applies the stored level again: a store that already holds it is not written.
  if (kr::Prefs::GetInt("Quality", 0) != value) kr::Prefs::SetInt("Quality", value);
  for (size_t i = 0; i < qualityBtns.size(); ++i) {
    kr::Node* button = qualityBtns[i].Get();
    if (!button) continue;
    bool chosen = static_cast<int>(i) == value;
    if (button->ChildCount() > 0)
      if (auto* face = button->GetChild(0)->GetComponent<kr::UiImage>()) face->color = chosen ? kGrey : kWhite;
    if (auto* label = button->GetComponentInChildren<kr::Text>(true)) label->color = chosen ? kWhite : kGrey;
  }
}

void GameController::ScoreView() {
  LogOp("ScoreView");
  if (gameset) return;
  FadeCover(true, 0.3f);
  int target = GlobalDatas::IsChampionship() ? holeNumber - 1 : 9;
  if (resultCtrl) resultCtrl->Open(target, true);
}

void GameController::Exit() {
  LogOp("Exit");
  if (gameset) return;
  if (exitPanel) exitPanel->PanelOpen();
}

void GameController::ExitYes() {
  LogOp("ExitYes");
  GlobalDatas::hole_out = GlobalDatas::IsFreePlay();
  GlobalDatas::progress_up = false;
  std::string scene;
  if (GlobalDatas::IsChampionship()) scene = "CourseSelect";
  else if (holeNumber == 10) scene = "HoleSelectLuxury";
  else if (courseNumber == 2) scene = "HoleSelectCourseTwo";
  else if (courseNumber == 1) scene = "HoleSelect";
  else scene = "HoleSelectLuxury";
  GlobalDatas::TransitionScene(scene, false);
}

void GameController::FadeCover(bool isOn, float time) {
  kr::Node* cover = CoverOf(allBlack);
  if (!cover) return;
  // A later dim or undim replaces the one under way, so an old undim cannot hide a new dim.
  coverFade_.Kill();
  if (isOn) {
    cover->SetActive(true);
    coverFade_ = kr::Tweens::Fade(allBlack.Get(), kCoverDim, time);
    return;
  }
  if (!cover->activeSelf()) return;
  kr::Ref<kr::Node> hide(cover);
  coverFade_ = kr::Tweens::Fade(allBlack.Get(), 0, time).OnComplete([hide] {
    if (hide) hide->SetActive(false);
  });
}

void GameController::ResultOpen(int target) {
  if (resultCtrl) resultCtrl->Open(target, false);
}

void GameController::ReleaseOpen() {
  if (releasePanel) releasePanel->PanelOpen(false);
}

void GameController::ControllEnable(bool isOn) {
  LogOp("ControllEnable");
  if (angleSlider && angleSlider->GetNode()->GetParent()) angleSlider->GetNode()->GetParent()->SetActive(isOn);
  if (pullArea) pullArea->GetNode()->SetActive(isOn);
  if (cameraStick) cameraStick->GetNode()->SetActive(isOn);
  if (pullStick) pullStick->GetNode()->SetActive(isOn);
}

kr::Routine GameController::TutorialOpen() {
  // The tutorial lives on the persistent root, beside every hole.
  if (!tutorial) tutorial = kr::Ref<Tutorial>(Tutorial::Find());
  if (!tutorial || kr::Prefs::GetInt("Tutorialed", 0) == 2) co_return;
  while (startCut) co_await kr::NextFrame();
  if (!tutorial) co_return;
  tutorial->Open();
  while (tutorial) {
    if (tutorial->IsComplete()) {
      kr::Prefs::SetInt("Tutorialed", 2);
      co_return;
    }
    co_await kr::NextFrame();
  }
}
