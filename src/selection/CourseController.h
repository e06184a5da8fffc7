// The combined select: a course carousel (course one, the luxury card, the end of adverts) and the hole
// carousel of course one in one scene, as two panes swapped behind a fade.
#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "selection/CardCarousel.h"
#include "selection/EnterCover.h"

class CourseController : public kr::Component {
 public:
  static kr::Ref<CourseController> In;

  // The course pane (as on the course select screen).
  kr::Ref<kr::Node> courseObject;
  kr::Ref<kr::Node> courseEnterCover;
  kr::Ref<kr::Node> courseToggles;
  kr::Ref<kr::Text> courseNameText;
  kr::Ref<kr::Text> courseToEnterText;
  kr::Ref<kr::Node> courseEnterButton;
  kr::Ref<kr::Text> starCount;
  kr::Ref<kr::Node> modeSelectObject;
  kr::Ref<kr::Text> modeFreeCoinText;
  kr::Ref<kr::Text> modeFreePercentText;
  kr::Ref<kr::Text> modeChampScoreText;
  kr::Ref<kr::Text> modeChampCoinText;
  kr::Ref<kr::Text> modeChampPercentText;
  kr::Ref<kr::Node> backToTitleBtn;
  // The hole pane (as on the hole select screens).
  kr::Ref<kr::Node> holeObject;
  kr::Ref<kr::Node> holeEnterCover;
  kr::Ref<kr::Node> holeToggles;
  kr::Ref<kr::Text> holeNameText;
  kr::Ref<kr::Text> holeToEnterText;
  kr::Ref<kr::Node> holeEnterButton;
  kr::Ref<kr::Text> scoresText;
  kr::Ref<kr::Node> coinImages;
  kr::Ref<kr::Node> coinShadowImages;

  kr::Ref<kr::Node> courseUI;
  kr::Ref<kr::Node> holeUI;
  kr::Ref<kr::UiImage> panel;  // the full-screen fade between the panes
  kr::Ref<kr::Camera> viewCamera;

  std::array<std::string, 3> courseNames{"My Home", "Luxury Home", "Remove ads"};
  std::array<std::string, 10> holeNames{"Hole 1", "Hole 2", "Hole 3", "Hole 4", "Hole 5",
                                        "Hole 6", "Hole 7", "Hole 8", "Hole 9", "Hole 10"};
  std::string scoresFormat = "Par : {0}\nBest Score : {1}";

  CourseController();

  void OnCourseEnter();
  void OnHoleEnter();
  void OnBack();
  void OnCourseToggle(int num);
  void OnHoleToggle(int num);
  void OnCourseToggle(int num, bool slow);
  void OnHoleToggle(int num, bool slow);
  void OnCourseDown();
  void OnCourseDrag();
  void OnCourseUp();
  void OnHoleDown();
  void OnHoleDrag();
  void OnHoleUp();
  void CloseModeSelect();
  void OnSelectChampionship();
  void OnSelectFreePlay();
  void AllOpen();
  void OnBackToTitle();

  void CheckProgressUp();
  void HoleChange(int num);
  void CoinBonusRelease();
  void OpenModeSelect();
  bool IsPlayTweenCourse();
  bool IsPlayTweenHole();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend struct CourseControllerReflection;
  kr::Routine ProgressUp(int type);
  kr::Routine HoleUIDisable(bool delay);
  kr::Routine Blinking();
  void StartProgressUp(int type);
  void StartHoleUIDisable(bool delay);
  void StartBlinking();
  void ModeTexts();
  void ShowPane(bool holes);
  bool HolePaneShown() const;
  void SwapPanes(bool toHoles);
  void FillScores(int hole);
  void ShowScores(bool on);
  void SlideSlowTo(int card);
  EnterCover* CourseCover(int card) const;
  void View();

  CardCarousel course_;  // selectedCourse, tweenCourse
  CardCarousel hole_;    // selectedHole, tweenHole
  CardCarousel* dragging_ = nullptr;  // one dragStartPoint and dragTrasform serve both carousels
  bool lh = false;
  bool ra = false;
};
