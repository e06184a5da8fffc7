/*
 * Drives a select scene with one carousel: cards 1 and 2 are courses, card 3 leads to the luxury
 * holes and card 4 removes adverts. Start restores the stored course and looks for a coin reward,
 * then CourseObjectView refreshes covers, hints and buttons each frame. Entering a course opens
 * the mode panel, where ModeSelectButton passes clicks to the controller through the static In.
 * CoinBonusRelease and ProgressUp play coin rewards, and DiaGetRoutine waits for a rewarded advert
 * before it grants diamonds. Choices reach the next scene through GlobalDatas, so they are stored
 * before the transition.
 */
#include "selection/CourseSelectController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "selection/Blinking.h"
#include "selection/CoverFollow.h"
#include "selection/PanelFade.h"
#include "selection/SelectTexts.h"
#include "selection/TweenState.h"
#include "services/MobileAdsManager.h"

namespace {

constexpr const char* kClass = "CourseSelectController";
// With two courses in front, the reward cards are 3 and 4 here. Their cover children are 2 and 3,
// since CoverNode subtracts one.
constexpr int kLuxuryCard = 3;
constexpr int kRemoveAdsCard = 4;
constexpr int kLuxuryCoins = 70;
constexpr int kRemoveAdsCoins = 99;

const kr::Color kDiamond(143 / 255.0f, 244 / 255.0f, 1, 1);
// The dimmed colours differ from the full ones only in alpha, 200/255 or about 0.78, which
// DiaGetRoutine later fades up to 1.
const kr::Color kDiamondDimmed(143 / 255.0f, 244 / 255.0f, 1, 200 / 255.0f);
const kr::Color kWhite(1, 1, 1, 1);
const kr::Color kWhiteDimmed(1, 1, 1, 200 / 255.0f);

std::string Times(int n) { return "\u00d7" + std::to_string(n); }

// Moves a graphic by its anchored position, the same value the AnchorPos tweens change, so it can
// put back what they moved.
void SetLocal(kr::Graphic* g, const kr::Vec2& p) {
  if (g) kr::RectTransform::Of(g->GetNode())->anchoredPosition = p;
}

}  // namespace

kr::Ref<CourseSelectController> CourseSelectController::In;

CourseSelectController::CourseSelectController() { In = kr::Ref<CourseSelectController>(this); }

void CourseSelectController::OnDestroy() {
  // A newer controller may have set In in its constructor before this one is destroyed; its entry
  // must survive.
  if (In.Get() == this) In = nullptr;
}

// The banner goes on with the screen; OnSelectChampionship and OnBackToTitle turn it off as they
// leave.
void CourseSelectController::OnEnable() { GlobalDatas::BannerView(true); }

void CourseSelectController::Start() {
  carousel_.cards = courseObject;
  carousel_.toggles = courseToggles;
  carousel_.count = courseObject ? static_cast<int>(courseObject->ChildCount()) : 0;
  carousel_.WireToggles([this](int num) { OnCourseToggle(num); });

  kr::Engine::Get().targetFrameRate = 60;
  GlobalDatas::SetBGM(0);
  GlobalDatas::hole_out = false;
  // Has to be cleared before the CoinBonusRelease call at the end, which sets it again if a reward
  // is due.
  GlobalDatas::progress_up = false;
  if (starCount) starCount->text = std::to_string(GlobalDatas::coin_count);
  if (diaCurrentCountText) diaCurrentCountText->text = std::to_string(GlobalDatas::diamond_count);
  // Must come before ModeTextUpdate, which writes carousel_.selected back into
  // select_course_number. In the other order the stored course would be overwritten before it was
  // used.
  carousel_.selected = GlobalDatas::select_course_number;
  ModeTextUpdate();
  if (GlobalDatas::select_course_number == 2) CourseChange(2);
  // Hole 10 in free play means the player comes from the luxury holes. This check runs after the
  // one for course 2 and so has the last word on the card shown.
  if (GlobalDatas::IsFreePlay() && GlobalDatas::select_hole_number == 10) CourseChange(kLuxuryCard);
  lh = GlobalDatas::GetLuxuryHome();
  ra = GlobalDatas::GetRemovead();
  StartRoutine(Blinking());
  CoinBonusRelease();
}

void CourseSelectController::Update() { CourseObjectView(); }

// Turns a card number into its cover child: card 3 gives child 2. Card 0, or card 4 when there are
// only three covers, gives null.
kr::Node* CourseSelectController::CoverNode(int card) const {
  if (!courseEnterCover || card < 1 || static_cast<size_t>(card) > courseEnterCover->ChildCount()) return nullptr;
  return courseEnterCover->GetChild(static_cast<size_t>(card - 1));
}

EnterCover* CourseSelectController::CoverOf(int card) const {
  kr::Node* n = CoverNode(card);
  return n ? n->GetComponent<EnterCover>() : nullptr;
}

// Switches the card without a slide. The number must be at least 1 and have an entry in
// course_names, because num - 1 is used as an index with no check.
void CourseSelectController::CourseChange(int num) {
  SelectTexts::Log(kClass, "CourseChange");
  carousel_.Change(num, false);
  SelectTexts::SetText(courseNameText.Get(), GlobalDatas::course_names[static_cast<size_t>(num - 1)]);
}

// Works from the current state on each call, so covers and cards cannot drift apart after a slide
// or an unlock. Each cover follows its own card and hides when the card is inactive or the cover
// has been opened.
void CourseSelectController::CourseObjectView() {
  if (!courseObject) return;
  for (int i = 1; i <= static_cast<int>(courseObject->ChildCount()); ++i) {
    kr::Node* card = carousel_.Card(i);
    kr::Node* cover = CoverNode(i);
    if (cover) CoverFollow::Place(cover, card, viewCamera.Get());
    if (card->activeSelf()) card->Rotate(kr::Vec3(0, 0.25f, 0));
    if (cover) {
      EnterCover* ec = cover->GetComponent<EnterCover>();
      cover->SetActive(card->activeSelf() && !(ec && ec->opened));
    }
  }
  // Before the first slide, the name, button and toggles stay as the scene set them; from then on
  // they depend on whether a slide is playing.
  if (!carousel_.HasSlid()) return;
  bool playing = IsPlayTweenCourse();
  if (courseNameText) courseNameText->GetNode()->SetActive(!playing);
  if (courseEnterButton) courseEnterButton->SetActive(!playing);
  carousel_.SetTogglesInteractable(!playing);
  int s = carousel_.selected;
  // Cards 1 and 2 get the enter hint whenever the carousel rests, the luxury card only with lh
  // true, and card 4 not at all.
  bool hint = !playing && (s == 1 || s == 2 || (s == kLuxuryCard && lh));
  if (courseToEnterText) courseToEnterText->GetNode()->SetActive(hint);
}

kr::Routine CourseSelectController::Blinking() { return BlinkHints({courseToEnterText}); }

void CourseSelectController::OnCourseToggle(int num) { OnCourseToggle(num, false); }

void CourseSelectController::OnCourseToggle(int num, bool slow) {
  SelectTexts::Log(kClass, "OnCourseToggle");
  // The callback needs only the text, so it holds a ref to that and none to the controller.
  kr::Ref<kr::Text> name = courseNameText;
  // The raw target may lie beyond either end of the carousel; the wrapped number is the real card,
  // and card 1 reads course_names[0].
  carousel_.Slide(num, slow, [name](int, int wrapped) {
    SelectTexts::SetText(name.Get(), GlobalDatas::course_names[static_cast<size_t>(wrapped - 1)]);
  });
}

bool CourseSelectController::IsPlayTweenCourse() { return carousel_.IsPlaying(); }

void CourseSelectController::OnCourseDown() {
  SelectTexts::Log(kClass, "OnCourseDown");
  if (IsPlayTweenCourse()) return;
  carousel_.Down(kr::Input::mousePosition().x);
}

void CourseSelectController::OnCourseDrag() {
  if (IsPlayTweenCourse()) return;
  carousel_.Drag(kr::Input::mousePosition().x, kr::Time::deltaTime());
}

void CourseSelectController::OnCourseUp() {
  SelectTexts::Log(kClass, "OnCourseUp");
  if (IsPlayTweenCourse()) return;
  int to = 0;
  // A false result means the release leads to no slide, and the toggles stay as they are.
  if (!carousel_.Up(to)) return;
  OnCourseToggle(to, false);
  // Lights the toggle of the card the slide will end on, so a target past the end has to be
  // wrapped first.
  carousel_.SetToggle(carousel_.Wrap(to));
}

void CourseSelectController::OnCourseEnter() {
  SelectTexts::Log(kClass, "OnCourseEnter");
  if (IsPlayTweenCourse() || !carousel_.Centred()) return;
  switch (carousel_.selected) {
    case kLuxuryCard:
      // The luxury holes count as part of course 1 and are free play only, so this card skips the
      // mode panel and sets course and mode itself.
      GlobalDatas::select_course_number = 1;
      GlobalDatas::play_mode = GlobalDatas::MyPlayMode::freeplay;
      GlobalDatas::TransitionScene("HoleSelectLuxury", false);
      break;
    case 1:
    case 2:
      OpenModeSelect();
      break;
    default:
      break;
  }
}

void CourseSelectController::OpenModeSelect() {
  SelectTexts::Log(kClass, "OpenModeSelect");
  if (backToTitleBtn) backToTitleBtn->SetActive(false);
  // The carousel may have moved since the texts were last filled, so they are refreshed before the
  // panel opens.
  ModeTextUpdate();
  PanelFade::Open(modeSelectObject.Get());
}

void CourseSelectController::CloseModeSelect() {
  SelectTexts::Log(kClass, "CloseModeSelect");
  kr::Ref<kr::Node> back = backToTitleBtn;
  PanelFade::Close(modeSelectObject.Get(), [back] {
    // The back button returns only when the close callback runs, not when the panel starts to
    // close.
    if (back) back->SetActive(true);
  });
}

// Does more than update text: it stores the selected card as the current course. Call it only when
// carousel_.selected holds the course that GlobalDatas should keep.
void CourseSelectController::ModeTextUpdate() {
  using M = GlobalDatas::MyPlayMode;
  GlobalDatas::select_course_number = carousel_.selected;
  int lf = GlobalDatas::SumLevel(M::freeplay);
  int f = GlobalDatas::freeplay_sum_coin;
  if (modeFreeCoinText) modeFreeCoinText->text = SelectTexts::Coins(lf, f);
  if (modeFreePercentText) modeFreePercentText->text = SelectTexts::Percent(lf, f);
  int lc = GlobalDatas::SumLevel(M::championship);
  int c = GlobalDatas::championship_sum_coin;
  if (modeChampScoreText)
    modeChampScoreText->text = SelectTexts::ChampScore(GlobalDatas::SumScore(M::championship),
                                                       GlobalDatas::SumDiff(M::championship));
  if (modeChampCoinText) modeChampCoinText->text = SelectTexts::Coins(lc, c);
  if (modeChampPercentText) modeChampPercentText->text = SelectTexts::Percent(lc, c);
}

// Clears the current results of the chosen course before play begins, which free play does not do.
// Course 2 loads "Hole2_1" and the others "Hole1_1".
void CourseSelectController::OnSelectChampionship() {
  SelectTexts::Log(kClass, "OnSelectChampionship");
  int course = carousel_.selected;
  GlobalDatas::BannerView(false);
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::SetBGM(1);
  GlobalDatas::ResetCurrentResults(course);
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::championship;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::select_course_number = course;
  GlobalDatas::TransitionScene(course == 2 ? "Hole2_1" : "Hole1_1", false);
  CloseModeSelect();
}

// Free play goes through a hole select scene and not straight to a hole, so hole 1 is stored only
// as the starting choice.
void CourseSelectController::OnSelectFreePlay() {
  SelectTexts::Log(kClass, "OnSelectFreePlay");
  int course = carousel_.selected;
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::freeplay;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::select_course_number = course;
  CloseModeSelect();
  GlobalDatas::TransitionScene(course == 2 ? "HoleSelectCourseTwo" : "HoleSelect", false);
}

void CourseSelectController::OnBackToTitle() {
  GlobalDatas::BannerView(false);
  GlobalDatas::hole_out = false;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::select_course_number = 1;
  GlobalDatas::TransitionScene("Title", false);
}

// Changes memory and covers but stores nothing. CoinBonusRelease reads lh and ra again from
// GlobalDatas and so replaces these two values.
void CourseSelectController::AllOpen() {
  SelectTexts::Log(kClass, "AllOpen");
  lh = true;
  ra = true;
  if (EnterCover* c = CoverOf(kLuxuryCard)) c->opened = true;
  if (EnterCover* c = CoverOf(kRemoveAdsCard)) c->opened = true;
}

// Refreshes the unlock flags, opens the covers they belong to, then starts at most one reward.
// With 69 coins nothing starts; with 75 and a locked luxury card type 0 starts; with 99 and only
// the adverts card locked it is type 1.
void CourseSelectController::CoinBonusRelease() {
  SelectTexts::Log(kClass, "CoinBonusRelease");
  lh = GlobalDatas::GetLuxuryHome();
  ra = GlobalDatas::GetRemovead();
  if (EnterCover* c = CoverOf(kLuxuryCard); c && lh) c->opened = true;
  if (EnterCover* c = CoverOf(kRemoveAdsCard); c && ra) c->opened = true;
  int coins = GlobalDatas::coin_count;
  int type;
  if (coins >= kLuxuryCoins && !lh)
    type = 0;
  else if (coins >= kRemoveAdsCoins && !ra)
    type = 1;
  else
    return;
  GlobalDatas::progress_up = true;
  // The slide starts together with the routine; the wait of one second at the top of ProgressUp
  // lets the card come up before its cover opens.
  SlideSlowTo(type == 0 ? kLuxuryCard : kRemoveAdsCard);
  StartRoutine(ProgressUp(type));
}

// Gives the reflection table a plain method to call, since the routine itself has to be handed to
// StartRoutine.
void CourseSelectController::StartBlinking() { StartRoutine(Blinking()); }
void CourseSelectController::StartProgressUp(int type) { StartRoutine(ProgressUp(type)); }

void CourseSelectController::SlideSlowTo(int card) {
  OnCourseToggle(card, true);
  carousel_.SetToggle(card);
}

// Opens one reward cover and stores the unlock once the cover reports itself opened. Each way out
// clears progress_up, apart from the one that passes on to the second reward.
kr::Routine CourseSelectController::ProgressUp(int type) {
  co_await kr::WaitSeconds(1.0f);
  kr::Ref<EnterCover> cover(CoverOf(type == 0 ? kLuxuryCard : kRemoveAdsCard));
  // Without a cover there is nothing to wait for, so the flag is dropped and the unlock is not
  // stored.
  if (!cover) {
    GlobalDatas::progress_up = false;
    co_return;
  }
  // The reward covers are coin-locked: only coins open them, and this is where coins do.
  cover->CoinOpen();
  // The ref is tested first, so a cover destroyed during its opening ends the wait and is not
  // read.
  auto opened = kr::WaitUntil([cover] { return !cover || cover->opened; });
  co_await opened;
  if (type == 0) {
    kr::Prefs::SetInt("LuxuryHome", 1);
    lh = true;
    // With 120 coins and both rewards locked, the luxury card opens first and this starts type 1
    // for card 4. With 80 coins the chain stops after the first.
    if (GlobalDatas::coin_count >= kRemoveAdsCoins && !ra) {
      SlideSlowTo(kRemoveAdsCard);
      StartRoutine(ProgressUp(1));
      co_return;
    }
    GlobalDatas::progress_up = false;
    co_return;
  }
  kr::Prefs::SetInt("Removeads", 1);
  ra = true;
  GlobalDatas::BannerView(false);
  GlobalDatas::progress_up = false;
}

// Puts the panel back to its starting look before it opens. DiaGetRoutine leaves the images faded
// and moved, so a second visit would otherwise begin with the end of the last one.
void CourseSelectController::OpenDiaGet() {
  SelectTexts::Log(kClass, "OpenDiaGet");
  GlobalDatas::BannerView(false);
  if (backToTitleBtn) backToTitleBtn->SetActive(false);
  int now = GlobalDatas::diamond_count;
  if (diaCountText) diaCountText->text = Times(now);
  // The preview shows what the wallet will hold, and it holds at most 999.
  if (diaUpedText) diaUpedText->text = Times(std::min(now + 3, 999));
  if (diaImage) diaImage->color = kDiamond;
  if (diaCountText) diaCountText->color = kWhite;
  if (diaArrowImage) diaArrowImage->color = kWhite;
  SetLocal(diaImage.Get(), kr::Vec2(-300, -5));
  if (diaUpedText) diaUpedText->color = kWhiteDimmed;
  if (diaUpedImage) diaUpedImage->color = kDiamondDimmed;
  SetLocal(diaUpedImage.Get(), kr::Vec2(135, -5));
  PanelFade::Open(diaGetObject.Get());
}

void CourseSelectController::SelectDiaGet() {
  SelectTexts::Log(kClass, "SelectDiaGet");
  // Both ways out of DiaGetRoutine call SetBGM(3) before closing the panel, so a new exit there
  // needs the same call.
  GlobalDatas::SetBGM(2);
  StartRoutine(DiaGetRoutine(std::make_shared<DiaWatch>()));
}

// Waits for the advert to close, then either closes the panel without a reward or grants the
// diamonds and plays the change from the old count to the new. Closing ends the wait; earning
// alone does not.
kr::Routine CourseSelectController::DiaGetRoutine(std::shared_ptr<DiaWatch> watch) {
  if (MobileAdsManager* ads = MobileAdsManager::In.Get()) {
    // The watch is shared, so a report after this screen has gone touches nothing of it.
    ads->Fix = [watch](MobileAdsManager::Result result) {
      if (result == MobileAdsManager::Result::Closed) watch->isClosed = true;
      if (result == MobileAdsManager::Result::Earned) watch->isEarned = true;
    };
    ads->WatchRewardedAd();
  } else {
    // A player is never punished for a missing advert: it counts as one that failed to show.
    kr::Log::Info("CourseSelectController: no advert manager; the rewarded advert counts as failed to show");
    watch->isEarned = watch->isClosed = true;
  }
  while (!watch->isClosed) co_await kr::NextFrame();
  // The earned report may come after the closed one, so the routine waits for the end of the frame
  // before it decides whether to pay out.
  co_await kr::EndOfFrame();
  if (!watch->isEarned) {
    GlobalDatas::SetBGM(3);
    CloseDiaGet();
    co_return;
  }
  // Granted before the animation, so the diamonds do not depend on the tweens running to the end.
  GlobalDatas::SetDiamond(3);
  // The three items have different types, so they are cast to their common base to share one loop;
  // unset ones are skipped.
  for (kr::Graphic* g : {static_cast<kr::Graphic*>(diaImage.Get()), static_cast<kr::Graphic*>(diaCountText.Get()),
                         static_cast<kr::Graphic*>(diaArrowImage.Get())})
    if (g) kr::Tweens::Fade(g, 0.0f, 0.3f);
  if (diaImage) {
    auto* rt = kr::RectTransform::Of(diaImage->GetNode());
    kr::Tweens::AnchorPos(rt, kr::Vec2(-370, rt->anchoredPosition.y), 0.3f);
  }
  // The new count starts to appear at 0.15 seconds, halfway through the 0.3 second fade of the old
  // one, so the two overlap.
  co_await kr::WaitSeconds(0.15f);
  if (diaUpedText) kr::Tweens::Fade(diaUpedText.Get(), 1.0f, 0.3f);
  if (diaUpedImage) {
    kr::Tweens::Fade(diaUpedImage.Get(), 1.0f, 0.3f);
    auto* rt = kr::RectTransform::Of(diaUpedImage->GetNode());
    kr::Tweens::AnchorPos(rt, kr::Vec2(-85, rt->anchoredPosition.y), 0.3f);
  }
  // The second group of tweens ends at 0.45 seconds and this wait at 0.75, which leaves the
  // finished result on screen for 0.3 seconds.
  co_await kr::WaitSeconds(0.6f);
  // Reads the stored count and does not add 3 to the old text, so the display agrees with the
  // wallet at its limit too.
  if (diaCurrentCountText) diaCurrentCountText->text = std::to_string(GlobalDatas::diamond_count);
  GlobalDatas::SetBGM(3);
  CloseDiaGet();
}

void CourseSelectController::CloseDiaGet() {
  SelectTexts::Log(kClass, "CloseDiaGet");
  kr::Ref<kr::Node> back = backToTitleBtn;
  // Undoes what OpenDiaGet hid, the back button and the banner, but only in the close callback, so
  // neither appears as soon as closing starts.
  PanelFade::Close(diaGetObject.Get(), [back] {
    if (back) back->SetActive(true);
    GlobalDatas::BannerView(true);
  });
}

// ModeSelectButton

void ModeSelectButton::Start() {
  if (!myBtn) return;
  myBtnColors = myBtn->colors;
  // Guards against adding the listener twice if Start runs again, since one click would then
  // choose the mode twice.
  if (!listening_) {
    kr::Ref<ModeSelectButton> self(this);
    myBtn->onClick.AddListener([self] {
      if (self) self->OnMyButton();
    });
    listening_ = true;
  }
}

// Looks the controller up at click time and does nothing when there is none. A mode other than
// free play or championship is ignored.
void ModeSelectButton::OnMyButton() {
  CourseSelectController* c = CourseSelectController::In.Get();
  if (!c) return;
  if (playMode == GlobalDatas::MyPlayMode::freeplay)
    c->OnSelectFreePlay();
  else if (playMode == GlobalDatas::MyPlayMode::championship)
    c->OnSelectChampionship();
}

void ModeSelectButton::Tint(const kr::Color& color) {
  if (!myBtn) return;
  // Sets the tint of the graphic and leaves its own colour alone, so returning to normalColor
  // undoes a press.
  if (auto* g = myBtn->GetNode()->GetComponent<kr::Graphic>()) g->tint = color;
}

void ModeSelectButton::OnPressMyArea() { Tint(myBtnColors.pressedColor); }

// A click on the area is passed on through the onClick of the button, so it reaches OnMyButton by
// way of the listener added in Start, along with any other listeners on that button.
void ModeSelectButton::OnClickMyArea() {
  Tint(myBtnColors.normalColor);
  if (myBtn) myBtn->onClick.Invoke();
}

// Also covers a press that is released without becoming a click, which would otherwise leave the
// pressed tint in place.
void ModeSelectButton::OnUpMyArea() { Tint(myBtnColors.normalColor); }

void ModeSelectButton::OnPointerDown(const kr::PointerEventData&) { OnPressMyArea(); }
void ModeSelectButton::OnPointerUp(const kr::PointerEventData&) { OnUpMyArea(); }
void ModeSelectButton::OnPointerClick(const kr::PointerEventData&) { OnClickMyArea(); }

// Publishes both classes by name. Values that live inside the carousel, such as the selected card
// and the drag start, are offered as properties that read and write through to it, so no second
// copy can go out of date.
struct CourseSelectReflection {
  static void Register() {
    using C = CourseSelectController;
    kr::RegisterClass<C>("CourseSelectController")
        .StaticField("In", &C::In)
        .Field("courseObject", &C::courseObject)
        .Field("courseEnterCover", &C::courseEnterCover)
        .Field("courseToggles", &C::courseToggles)
        .Field("courseNameText", &C::courseNameText)
        .Field("courseToEnterText", &C::courseToEnterText)
        .Field("courseEnterButton", &C::courseEnterButton)
        .Field("starCount", &C::starCount)
        .Field("modeSelectObject", &C::modeSelectObject)
        .Field("modeFreeCoinText", &C::modeFreeCoinText)
        .Field("modeFreePercentText", &C::modeFreePercentText)
        .Field("modeChampScoreText", &C::modeChampScoreText)
        .Field("modeChampCoinText", &C::modeChampCoinText)
        .Field("modeChampPercentText", &C::modeChampPercentText)
        .Field("backToTitleBtn", &C::backToTitleBtn)
        .Field("diaCurrentCountText", &C::diaCurrentCountText)
        .Field("diaGetObject", &C::diaGetObject)
        .Field("diaImage", &C::diaImage)
        .Field("diaCountText", &C::diaCountText)
        .Field("diaUpedImage", &C::diaUpedImage)
        .Field("diaUpedText", &C::diaUpedText)
        .Field("diaArrowImage", &C::diaArrowImage)
        .Field("viewCamera", &C::viewCamera)
        .Property<int>("selectedCourse", [](C& c) { return c.carousel_.selected; },
                       [](C& c, const int& v) { c.carousel_.selected = v; })
        .Property<TweenState>("tweenCourse", [](C& c) { return TweenState::Of(c.carousel_.tween); }, nullptr)
        .Property<float>("dragStartPoint", [](C& c) { return c.carousel_.dragStartPoint; },
                         [](C& c, const float& v) { c.carousel_.dragStartPoint = v; })
        .Property<kr::Ref<kr::Node>>("dragTrasform", [](C& c) { return c.carousel_.dragTrasform; },
                                     [](C& c, const kr::Ref<kr::Node>& v) { c.carousel_.dragTrasform = v; })
        .Property<std::vector<int>>("litToggles", [](C& c) { return c.carousel_.LitToggles(); }, nullptr)
        .Property<std::vector<EnterCover*>>("enterCovers", [](C& c) { return EnterCover::Below(c.courseEnterCover.Get()); }, nullptr)
        .Field("lh", &C::lh)
        .Field("ra", &C::ra)
        .Op("OnCourseEnter", &C::OnCourseEnter)
        // One name holds one operation: the full form, which the toggles' form calls with false.
        .Op("OnCourseToggle", static_cast<void (C::*)(int, bool)>(&C::OnCourseToggle))
        .Op("OnCourseDown", &C::OnCourseDown)
        .Op("OnCourseDrag", &C::OnCourseDrag)
        .Op("OnCourseUp", &C::OnCourseUp)
        .Op("CloseModeSelect", &C::CloseModeSelect)
        .Op("OnSelectChampionship", &C::OnSelectChampionship)
        .Op("OnSelectFreePlay", &C::OnSelectFreePlay)
        .Op("OnBackToTitle", &C::OnBackToTitle)
        .Op("AllOpen", &C::AllOpen)
        .Op("OpenDiaGet", &C::OpenDiaGet)
        .Op("SelectDiaGet", &C::SelectDiaGet)
        .Op("CloseDiaGet", &C::CloseDiaGet)
        .Op("ModeTextUpdate", &C::ModeTextUpdate)
        .Op("CourseObjectView", &C::CourseObjectView)
        .Op("CourseChange", &C::CourseChange)
        .Op("OpenModeSelect", &C::OpenModeSelect)
        .Op("IsPlayTweenCourse", &C::IsPlayTweenCourse)
        .Op("CoinBonusRelease", &C::CoinBonusRelease)
        .Op("Blinking", &C::StartBlinking)
        .Op("ProgressUp", &C::StartProgressUp);

    using B = ModeSelectButton;
    kr::RegisterClass<B>("ModeSelectButton")
        .Field("playMode", &B::playMode)
        .Field("myBtn", &B::myBtn)
        .Field("myBtnColors", &B::myBtnColors)
        .Op("OnMyButton", &B::OnMyButton)
        .Op("OnPressMyArea", &B::OnPressMyArea)
        .Op("OnClickMyArea", &B::OnClickMyArea)
        .Op("OnUpMyArea", &B::OnUpMyArea);
  }
};

KR_REGISTER(CourseSelectController) { CourseSelectReflection::Register(); }
