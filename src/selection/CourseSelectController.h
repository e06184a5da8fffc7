// The course select screen: the carousel of the four course cards, the mode select panel, the coin
// releases of the reward cards and the diamond offer.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "selection/CardCarousel.h"
#include "selection/EnterCover.h"
#include "state/GlobalDatas.h"

class CourseSelectController : public kr::Component {
 public:
  static kr::Ref<CourseSelectController> In;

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
  kr::Ref<kr::Text> diaCurrentCountText;
  kr::Ref<kr::Node> diaGetObject;
  kr::Ref<kr::UiImage> diaImage;
  kr::Ref<kr::Text> diaCountText;
  kr::Ref<kr::UiImage> diaUpedImage;
  kr::Ref<kr::Text> diaUpedText;
  kr::Ref<kr::UiImage> diaArrowImage;
  // The camera the cards are seen through; the covers follow the cards on its screen.
  kr::Ref<kr::Camera> viewCamera;

  CourseSelectController();

  void OnCourseEnter();
  void OnCourseToggle(int num);
  void OnCourseToggle(int num, bool slow);
  void OnCourseDown();
  void OnCourseDrag();
  void OnCourseUp();
  void CloseModeSelect();
  void OnSelectChampionship();
  void OnSelectFreePlay();
  void OnBackToTitle();
  void AllOpen();
  void OpenDiaGet();
  void SelectDiaGet();
  void CloseDiaGet();

  void ModeTextUpdate();
  void CourseObjectView();
  void CourseChange(int num);
  void OpenModeSelect();
  bool IsPlayTweenCourse();
  void CoinBonusRelease();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend struct CourseSelectReflection;
  struct DiaWatch {
    bool isEarned = false;
    bool isClosed = false;
  };

  kr::Routine Blinking();
  kr::Routine ProgressUp(int type);
  void StartBlinking();
  void StartProgressUp(int type);
  kr::Routine DiaGetRoutine(std::shared_ptr<DiaWatch> watch);
  EnterCover* CoverOf(int card) const;
  kr::Node* CoverNode(int card) const;
  void SlideSlowTo(int card);

  CardCarousel carousel_;  // selectedCourse, tweenCourse, dragStartPoint and dragTrasform live here
  bool lh = false;
  bool ra = false;
};

// The two mode buttons of the mode select panel; the component sits on the wider touch area round its button.
class ModeSelectButton : public kr::Component, public kr::PointerHandler {
 public:
  GlobalDatas::MyPlayMode playMode = GlobalDatas::MyPlayMode::non;
  kr::Ref<kr::Button> myBtn;

  void OnMyButton();
  void OnPressMyArea();
  void OnClickMyArea();
  void OnUpMyArea();

  void Start() override;
  void OnPointerDown(const kr::PointerEventData& e) override;
  void OnPointerUp(const kr::PointerEventData& e) override;
  void OnPointerClick(const kr::PointerEventData& e) override;

 private:
  friend struct CourseSelectReflection;
  void Tint(const kr::Color& c);
  kr::ColorBlock myBtnColors;
  bool listening_ = false;
};
