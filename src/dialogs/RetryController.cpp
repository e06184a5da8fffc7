/*
 * Runs the dialog that spends a diamond on a retry or a reset, and offers an advert when there is
 * none to spend. Open fills the window and picks the path; OnRetryYes then starts Payment or
 * AdvertOffer, and OnRetryNo closes it. The steps are routines that wait for the fades, while the
 * public flags carry the answers, which GetReject and GetReset read. The opens_ number ties a
 * delayed step to the opening it belongs to, so an old one cannot disturb a newer window.
 */
#include "dialogs/RetryController.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "services/MobileAdsManager.h"
#include "state/GlobalDatas.h"

namespace {

const kr::Color kDiamond{143 / 255.0f, 244 / 255.0f, 1.0f, 1.0f};
constexpr float kUpedAlpha = 200 / 255.0f;
const kr::Vec2 kIconAt{-300, -5};
const kr::Vec2 kUpedAt{135, -5};
constexpr float kIconOutX = -370;
constexpr float kUpedInX = -85;

std::string Count(int n) { return "\u00d7" + std::to_string(n); }

kr::Color WithAlpha(kr::Color c, float a) {
  c.a = a;
  return c;
}

// These helpers skip a missing graphic, so a dialog with some parts unset still works.
void SetPos(kr::Graphic* g, kr::Vec2 at) {
  if (g) kr::RectTransform::Of(g->GetNode())->anchoredPosition = at;
}

void FadeTo(kr::Graphic* g, float alpha, float seconds) {
  if (g) kr::Tweens::Fade(g, alpha, seconds);
}

void SlideX(kr::Graphic* g, float x, float seconds) {
  if (!g) return;
  kr::RectTransform* r = kr::RectTransform::Of(g->GetNode());
  kr::Tweens::AnchorPos(r, kr::Vec2(x, r->anchoredPosition.y), seconds);
}

// A panel of the dialog appears or goes: alpha and scale on their own clocks.
void Grow(kr::CanvasGroup* group, float alpha, float alphaSeconds, float scale, float scaleSeconds) {
  if (!group) return;
  kr::Tweens::Fade(group, alpha, alphaSeconds);
  kr::Tweens::Scale(group->GetNode(), scale, scaleSeconds);
}

// Leaves the panel at alpha 0 and half size, the state from which Grow brings it up to 1.
void Hide(kr::CanvasGroup* group) {
  if (!group) return;
  group->alpha = 0;
  group->GetNode()->SetLocalScale(kr::Vec3(0.5f, 0.5f, 1));
  group->GetNode()->SetActive(false);
}

// What the advert reports; shared with the callback, so a report after the dialog is gone lands here harmlessly.
struct AdvertOutcome {
  bool earned = false;
  bool closed = false;
};

}  // namespace

void RetryController::LogOp(const char* op) const { kr::Log::Info(std::string("RetryController ") + op); }

// Undoes what PayOut and PayIn did to colours and positions, so the same icons can play again. The
// window and the advert panel both use it, as they have the same layout.
void RetryController::ResetIcons(kr::UiImage* icon, kr::Text* count, kr::UiImage* arrow, kr::UiImage* uped,
                                 kr::Text* upedText) {
  if (icon) icon->color = kDiamond;
  SetPos(icon, kIconAt);
  if (count) count->color = kr::Color(1, 1, 1, 1);
  if (arrow) arrow->color = kr::Color(1, 1, 1, 1);
  if (upedText) upedText->color = kr::Color(1, 1, 1, kUpedAlpha);
  if (uped) uped->color = WithAlpha(kDiamond, kUpedAlpha);
  SetPos(uped, kUpedAt);
}

void RetryController::Open() {
  LogOp("Open");
  ResetIcons(diaImage.Get(), diaCountText.Get(), diaArrowImage.Get(), diaUpedImage.Get(), diaUpedText.Get());
  Hide(windowCGroup.Get());
  Hide(diagetCGroup.Get());
  // Clears the last answer, or the next advert offer would be settled before anyone is asked.
  diaGetRep = 0;

  int count = GlobalDatas::diamond_count;
  if (diaCountText) diaCountText->text = Count(count);
  // With 5 diamonds the window shows 5 becoming 4 and Yes pays. With 0 the count turns red, the
  // result reads "--", and diaGet sends Yes to the advert offer.
  if (count <= 0) {
    if (diaCountText) diaCountText->color = kr::Color(1, 0, 0, 1);
    if (diaUpedText) diaUpedText->text = "--";
    diaGet = true;
  } else {
    if (diaUpedText) diaUpedText->text = Count(count - 1);
    diaGet = false;
  }
  if (windowTitle) windowTitle->text = resetConf ? "Start the hole again?" : "Retry the hole?";

  selectedNo = false;
  // Answers are refused until Opening sets this again, once the window has faded in.
  opened = false;
  GetNode()->SetActive(true);
  if (windowCGroup) windowCGroup->GetNode()->SetActive(true);
  Grow(windowCGroup.Get(), 1, speed * 0.3f, 1, speed * 0.15f);
  StartRoutine(Opening(++opens_));
}

kr::Routine RetryController::Opening(uint64_t open) {
  co_await kr::WaitSeconds(speed * 0.3f);
  // A timer left from an earlier opening must not let answers through while a newer window is
  // still fading in.
  if (open == opens_) opened = true;
}

void RetryController::ResetConf() {
  LogOp("ResetConf");
  resetConf = true;
  Open();
}

void RetryController::OnRetryYes() {
  LogOp("OnRetryYes");
  if (!opened) return;
  // Cleared before the routine starts, so a second tap cannot pay twice.
  opened = false;
  if (diaGet)
    StartRoutine(AdvertOffer());
  else
    StartRoutine(Payment(resetConf));
}

void RetryController::OnRetryNo() {
  LogOp("OnRetryNo");
  if (!opened) return;
  selectedNo = true;
  opened = false;
  // Without this GetReset would go on returning an empty string, and whoever asks would never
  // learn of the No.
  resetConf = false;
  StartRoutine(CloseWindow(opens_));
}

void RetryController::OnDiaGetYes(bool yes) {
  LogOp("OnDiaGetYes");
  // Only records the answer; AdvertOffer looks at it once a frame and goes on from there.
  diaGetRep = yes ? 1 : 2;
}

bool RetryController::GetReject() { return selectedNo; }

std::string RetryController::GetReset() {
  // Empty means the reset question is still open. After that, No comes from a refusal and Yes from
  // a finished payment.
  if (resetConf) return "";
  return selectedNo ? "No" : "Yes";
}

kr::Routine RetryController::CloseWindow(uint64_t open) {
  Grow(windowCGroup.Get(), 0, speed * 0.15f, 0.5f, speed * 0.3f);
  co_await kr::WaitSeconds(speed * 0.3f);
  // Open may have been called again during the fade; hiding the nodes now would close that newer
  // window.
  if (open != opens_) co_return;
  if (windowCGroup) windowCGroup->GetNode()->SetActive(false);
  GetNode()->SetActive(false);
}

void RetryController::PayOut(kr::UiImage* icon, kr::Text* count, kr::UiImage* arrow) {
  FadeTo(icon, 0, 0.3f);
  FadeTo(count, 0, 0.3f);
  FadeTo(arrow, 0, 0.3f);
  SlideX(icon, kIconOutX, 0.3f);
}

void RetryController::PayIn(kr::UiImage* uped, kr::Text* upedText) {
  FadeTo(upedText, 1, 0.3f);
  FadeTo(uped, 1, 0.3f);
  SlideX(uped, kUpedInX, 0.3f);
}

kr::Routine RetryController::Payment(bool reset) {
  // The diamond is taken before the animation, which only shows the change. These waits add up to
  // 0.75 seconds and do not follow speed.
  GlobalDatas::SetDiamond(-1);
  PayOut(diaImage.Get(), diaCountText.Get(), diaArrowImage.Get());
  co_await kr::WaitSeconds(0.15f);
  PayIn(diaUpedImage.Get(), diaUpedText.Get());
  co_await kr::WaitSeconds(0.6f);
  // A reset stays in the scene and is announced through the flag; a retry goes through a
  // transition to the active scene's own name.
  if (reset)
    resetConf = false;  // GetReset reads "Yes" from now on
  else
    GlobalDatas::TransitionScene(kr::SceneManager::Get().GetActiveSceneName(), false);
  StartRoutine(CloseWindow(opens_));
}

kr::Routine RetryController::AdvertOffer() {
  int count = GlobalDatas::diamond_count;
  ResetIcons(diaGetImage.Get(), diaGetCountText.Get(), diaGetArrowImage.Get(), diaGetUpedImage.Get(),
             diaGetUpedText.Get());
  if (diaGetCountText) diaGetCountText->text = Count(count);
  // Shows the count as it will be after the reward of 3 granted below, so the two numbers must
  // agree: 0 becomes 3.
  if (diaGetUpedText) diaGetUpedText->text = Count(count + 3);

  Grow(windowCGroup.Get(), 0, speed * 0.15f, 0.5f, speed * 0.3f);
  co_await kr::WaitSeconds(speed * 0.3f);
  if (windowCGroup) windowCGroup->GetNode()->SetActive(false);
  if (diagetCGroup) diagetCGroup->GetNode()->SetActive(true);
  Grow(diagetCGroup.Get(), 1, speed * 0.3f, 1, speed * 0.15f);
  co_await kr::WaitSeconds(speed * 0.3f);

  while (diaGetRep == 0) co_await kr::NextFrame();
  bool yes = diaGetRep == 1;
  if (yes) {
    auto outcome = std::make_shared<AdvertOutcome>();
    // The canvas drops to order 0 for the advert and goes back to 90 after it has closed.
    if (canvas) canvas->sortingOrder = kUnderAdvertOrder;
    GlobalDatas::SetBGM(2);
    if (MobileAdsManager* ads = MobileAdsManager::In.Get()) {
      ads->WatchRewardedAd();
      ads->Fix = [outcome](MobileAdsManager::Result r) {
        // Earned and Closed are noted apart: closing ends the wait, but only Earned brings
        // diamonds.
        if (r == MobileAdsManager::Result::Earned) outcome->earned = true;
        if (r == MobileAdsManager::Result::Closed) outcome->closed = true;
      };
    } else {
      // No advert can be shown at all: that counts as watched, as a failed load does.
      kr::Log::Warning("RetryController: no advert manager; the reward is granted");
      outcome->earned = outcome->closed = true;
    }
    auto closed = kr::WaitUntil([outcome] { return outcome->closed; });
    co_await closed;
    if (canvas) canvas->sortingOrder = kRaisedOrder;
    // The reward is looked at only after this wait, so an Earned report arriving later in the same
    // frame as Closed still counts.
    co_await kr::EndOfFrame();
    if (outcome->earned) {
      GlobalDatas::SetDiamond(3);
      PayOut(diaGetImage.Get(), diaGetCountText.Get(), diaGetArrowImage.Get());
      co_await kr::WaitSeconds(0.15f);
      PayIn(diaGetUpedImage.Get(), diaGetUpedText.Get());
      co_await kr::WaitSeconds(0.6f);
    }
    GlobalDatas::SetBGM(3);
  }

  Grow(diagetCGroup.Get(), 0, speed * 0.15f, 0.5f, speed * 0.3f);
  co_await kr::WaitSeconds(speed * 0.3f);
  if (diagetCGroup) diagetCGroup->GetNode()->SetActive(false);
  if (yes) {
    // Opens the question again with a fresh count, whether or not the reward was earned. From 0,
    // an earned reward makes Yes a payment, 3 becoming 2; without it, Yes leads to the offer
    // again. resetConf is untouched, so the question stays the same.
    Open();
  } else {
    // Turning the advert down counts as No to the whole dialog, so the flags end as they do in
    // OnRetryNo. The window is already hidden, which leaves only the node to switch off.
    selectedNo = true;
    resetConf = false;
    GetNode()->SetActive(false);
  }
}

KR_REGISTER(RetryController) {
  using R = RetryController;
  kr::RegisterClass<R>("RetryController")
      .Field("windowCGroup", &R::windowCGroup)
      .Field("diagetCGroup", &R::diagetCGroup)
      .Field("diaImage", &R::diaImage)
      .Field("diaCountText", &R::diaCountText)
      .Field("diaArrowImage", &R::diaArrowImage)
      .Field("diaUpedImage", &R::diaUpedImage)
      .Field("diaUpedText", &R::diaUpedText)
      .Field("diaGetImage", &R::diaGetImage)
      .Field("diaGetCountText", &R::diaGetCountText)
      .Field("diaGetArrowImage", &R::diaGetArrowImage)
      .Field("diaGetUpedImage", &R::diaGetUpedImage)
      .Field("diaGetUpedText", &R::diaGetUpedText)
      .Field("windowTitle", &R::windowTitle)
      .Field("canvas", &R::canvas)
      .Field("speed", &R::speed)
      .Field("selectedNo", &R::selectedNo)
      .Field("opened", &R::opened)
      .Field("resetConf", &R::resetConf)
      .Field("diaGet", &R::diaGet)
      .Field("diaGetRep", &R::diaGetRep)
      .Op("Open", &R::Open)
      .Op("ResetConf", &R::ResetConf)
      .Op("OnRetryYes", &R::OnRetryYes)
      .Op("OnRetryNo", &R::OnRetryNo)
      .Op("OnDiaGetYes", &R::OnDiaGetYes)
      .Op("GetReject", &R::GetReject)
      .Op("GetReset", &R::GetReset);
}
