// The tutorial overlay: four animated pages showing the touch controls, each repeating until a tap,
// the last tap closing it and storing that it was seen.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class Tutorial : public kr::Component {
 public:
  static constexpr const char* kStoredKey = "Tutorialed";
  static constexpr float kTapFadeSeconds = 0.3f;
  static constexpr float kHintBlinkSeconds = 0.5f;

  float speed = 1.0f;
  kr::Color clearWhite{1, 1, 1, 0};
  kr::Color clearBlack{0, 0, 0, 0};
  kr::Ref<kr::CanvasGroup> mainCGroup;

  kr::Ref<kr::CanvasGroup> page1CGroup;
  kr::Ref<kr::UiImage> p1_down1, p1_down2, p1_down3, p1_shot;
  kr::Ref<kr::Text> p1_comment1, p1_comment2;
  kr::Ref<kr::UiImage> p1_iconDown, p1_iconRelease;
  kr::Ref<kr::Text> p1_Info;

  kr::Ref<kr::CanvasGroup> page2CGroup;
  kr::Ref<kr::UiImage> p2_angle1, p2_angle2, p2_angle3;
  kr::Ref<kr::Text> p2_comment1, p2_comment2;
  kr::Ref<kr::UiImage> p2_iconUp, p2_iconDown;
  kr::Ref<kr::Text> p2_Info;

  kr::Ref<kr::CanvasGroup> page3CGroup;
  kr::Ref<kr::UiImage> p3_camera1, p3_camera2, p3_camera3, p3_camera4, p3_camera5;
  kr::Ref<kr::Text> p3_comment1, p3_comment2, p3_comment3, p3_comment4;
  kr::Ref<kr::UiImage> p3_iconRight, p3_iconLeft, p3_iconDown, p3_iconUp;
  kr::Ref<kr::Text> p3_Info;

  kr::Ref<kr::CanvasGroup> page4CGroup;
  kr::Ref<kr::UiImage> p4_zoom1, p4_zoom2, p4_zoom3, p4_zoom4;
  kr::Ref<kr::Text> p4_comment1, p4_comment2;
  kr::Ref<kr::UiImage> p4_iconPinchiOut1, p4_iconPinchiOut2, p4_iconPinchiIn1, p4_iconPinchiIn2;
  kr::Ref<kr::Text> p4_Info;

  // 10/11 page 1 playing / played through, 20/21, 30/31, 40/41 the same for pages 2 to 4, 50 closing,
  // 51 complete.
  int stepCount = 0;
  bool tutorialed = false;

  void Open();
  // The live tutorial (on the persistent root, its overlay hidden while closed), or null.
  static Tutorial* Find();
  void Tap();
  bool IsComplete() const { return stepCount == 51; }

  kr::Routine OpenPageOne(bool replay);
  kr::Routine OpenPageTwo(bool replay);
  kr::Routine OpenPageThree(bool replay);
  kr::Routine OpenPageFour(bool replay);
  kr::Routine PageOneInfo();
  kr::Routine PageTwoInfo();
  kr::Routine PageThreeInfo();
  kr::Routine PageFourInfo();

 private:
  struct Action;
  struct Step;
  struct Page;

  Page MakePage(int number);
  kr::Routine RunPage(int number, bool replay);
  kr::Routine BlinkHint(int number);
  void StartPage(int number, bool replay);
  void StartHint(int number);
  void Play(const Action& a);
  void KillElementTweens();
  // After a tap: fade `page` (and with `withOverlay` the overlay) out, then run `then`.
  void FadeAway(kr::CanvasGroup* page, bool withOverlay, std::function<void()> then);
};
