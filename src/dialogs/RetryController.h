// The hole's diamond dialog: retry after a give-up or confirm a reset for one diamond, or watch an advert for three.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

// Sits on the dialog's canvas node: hidden until opened, hidden again when answered.
class RetryController : public kr::Component {
 public:
  kr::Ref<kr::CanvasGroup> windowCGroup;
  kr::Ref<kr::CanvasGroup> diagetCGroup;
  kr::Ref<kr::UiImage> diaImage;
  kr::Ref<kr::Text> diaCountText;
  kr::Ref<kr::UiImage> diaArrowImage;
  kr::Ref<kr::UiImage> diaUpedImage;
  kr::Ref<kr::Text> diaUpedText;
  kr::Ref<kr::UiImage> diaGetImage;
  kr::Ref<kr::Text> diaGetCountText;
  kr::Ref<kr::UiImage> diaGetArrowImage;
  kr::Ref<kr::UiImage> diaGetUpedImage;
  kr::Ref<kr::Text> diaGetUpedText;
  kr::Ref<kr::Text> windowTitle;  // says whether the diamond buys a retry or a reset
  kr::Ref<kr::Canvas> canvas;
  float speed = 1.0f;
  // The dialog draws over the hole's cover and panels (orders 50 to 80) and drops under everything while
  // an advert shows.
  static constexpr int kRaisedOrder = 90;
  static constexpr int kUnderAdvertOrder = 0;

  // What the dialog is doing; the hole sets resetConf itself before it opens the reset question.
  bool selectedNo = false;
  bool opened = false;
  bool resetConf = false;
  bool diaGet = false;
  int diaGetRep = 0;  // the advert offer's answer: 0 none yet, 1 yes, 2 no

  void Open();
  void ResetConf();
  void OnRetryYes();
  void OnRetryNo();
  void OnDiaGetYes(bool yes);
  bool GetReject();
  std::string GetReset();

 private:
  kr::Routine Opening(uint64_t open);
  kr::Routine Payment(bool reset);
  kr::Routine AdvertOffer();
  kr::Routine CloseWindow(uint64_t open);
  void ResetIcons(kr::UiImage* icon, kr::Text* count, kr::UiImage* arrow, kr::UiImage* uped, kr::Text* upedText);
  void PayOut(kr::UiImage* icon, kr::Text* count, kr::UiImage* arrow);
  void PayIn(kr::UiImage* uped, kr::Text* upedText);
  void LogOp(const char* op) const;

  uint64_t opens_ = 0;  // a close that finishes after a newer Open leaves the new window alone
};
