/*
 * Runs a select scene with a course carousel and a hole carousel, one pane shown at a time. Start
 * wires both and restores the stored hole, then View keeps covers, hints, buttons and toggles in
 * step with the cards each frame. Toggles and drags lead to OnCourseToggle or OnHoleToggle, which
 * slide the cards and update the texts through callbacks. For coin rewards, CoinBonusRelease picks
 * a locked card, SlideSlowTo brings it up, and ProgressUp opens its cover and stores the unlock.
 * GlobalDatas holds the hole, the play mode and the hole_out and progress_up flags shared by these
 * steps.
 */
#include "selection/CourseController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "selection/Blinking.h"
#include "selection/CoverFollow.h"
#include "selection/PanelFade.h"
#include "selection/SelectTexts.h"
#include "selection/TweenState.h"
#include "state/GlobalDatas.h"

namespace {

constexpr const char* kClass = "CourseController";
// Card numbers count from 1, while child nodes and name arrays count from 0: card 2 has cover
// child 1 and courseNames[1].
constexpr int kLuxuryCard = 2;
constexpr int kRemoveAdsCard = 3;
const kr::Color kCoinGrey(80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1);

void SetActive(kr::Node* n, bool on) {
  if (n) n->SetActive(on);
}

// Colours only the first count children and leaves the rest as they were. With a count of 2 and
// four coins, children 0 and 1 change while 2 and 3 keep their colour. A count above the number of
// children stops at the last child, and zero changes nothing.
void TintCoins(kr::Node* coins, int count, const kr::Color& color) {
  if (!coins) return;
  for (size_t i = 0; i < coins->ChildCount() && static_cast<int>(i) < count; ++i)
    if (auto* img = coins->GetChild(i)->GetComponent<kr::UiImage>()) img->color = color;
}

}  // namespace

kr::Ref<CourseController> CourseController::In;

CourseController::CourseController() { In = kr::Ref<CourseController>(this); }

void CourseController::OnDestroy() {
  // The constructor of a newer controller may already have taken over In, so it is cleared only
  // while it still points here.
  if (In.Get() == this) In = nullptr;
}

void CourseController::OnEnable() { GlobalDatas::BannerView(true); }
void CourseController::OnDisable() { GlobalDatas::BannerView(false); }

void CourseController::Start() {
  course_.cards = courseObject;
  course_.toggles = courseToggles;
  // The count is taken once, so cards added to the node after Start are not part of the carousel.
  course_.count = courseObject ? static_cast<int>(courseObject->ChildCount()) : 0;
  course_.WireToggles([this](int num) { OnCourseToggle(num); });
  hole_.cards = holeObject;
  hole_.toggles = holeToggles;
  // This carousel covers holes 1 to 9. Hole 10 is reached through the luxury card, which
  // CheckProgressUp brings up in its place.
  hole_.count = 9;
  hole_.WireToggles([this](int num) { OnHoleToggle(num); });

  kr::Engine::Get().targetFrameRate = 60;
  GlobalDatas::SetBGM(0);
  if (starCount) starCount->text = "\u00d7" + std::to_string(GlobalDatas::coin_count);
  ModeTexts();
  int hole = GlobalDatas::select_hole_number;
  // A stored hole without a card here, such as 10, selects card 1.
  hole_.selected = hole >= 1 && hole <= 9 ? hole : 1;
  FillScores(hole);
  ShowScores(true);
  ShowPane(false);
  StartBlinking();
  // Comes last because it can overrule the panes set above: after a free play hole it switches to
  // the hole pane, and for that it needs both carousels wired and hole_.selected set.
  CheckProgressUp();
}

void CourseController::Update() { View(); }

// Start is the only caller, so these totals stay as they were when the scene began. The
// championship text gets the total and its distance from par: a score of 40 against a par sum of
// 36 passes 40 and 4.
void CourseController::ModeTexts() {
  using M = GlobalDatas::MyPlayMode;
  int lf = GlobalDatas::SumLevel(M::freeplay);
  int lc = GlobalDatas::SumLevel(M::championship);
  int score = GlobalDatas::SumScore(M::championship);
  if (modeFreeCoinText) modeFreeCoinText->text = SelectTexts::Coins(lf, GlobalDatas::freeplay_sum_coin);
  if (modeFreePercentText) modeFreePercentText->text = SelectTexts::Percent(lf, GlobalDatas::freeplay_sum_coin);
  if (modeChampScoreText) modeChampScoreText->text = SelectTexts::ChampScore(score, score - GlobalDatas::SumPar(1));
  if (modeChampCoinText) modeChampCoinText->text = SelectTexts::Coins(lc, GlobalDatas::championship_sum_coin);
  if (modeChampPercentText) modeChampPercentText->text = SelectTexts::Percent(lc, GlobalDatas::championship_sum_coin);
}

// Accepts holes 1 to 10 and leaves the old texts and coins alone for other numbers. Hole 3 reads
// index 2 of the par and result tables; hole 10 takes its par from index 9 but its score from a
// result object of its own.
void CourseController::FillScores(int hole) {
  if (hole < 1 || hole > 10) return;
  const GlobalDatas::HoleResult& r =
      hole == 10 ? GlobalDatas::hole_ten_result : GlobalDatas::freeplay_results[static_cast<size_t>(hole - 1)];
  if (scoresText)
    scoresText->text = SelectTexts::Scores(scoresFormat, GlobalDatas::course_one_hole_par[static_cast<size_t>(hole - 1)], r.score);
  TintCoins(coinImages.Get(), GlobalDatas::GetHoleLOA(GlobalDatas::MyPlayMode::freeplay, hole), GlobalDatas::coin_color);
}

// Shows or hides the same three items that HoleUIDisable hides when a slide begins to take the old
// hole away.
void CourseController::ShowScores(bool on) {
  if (scoresText) scoresText->GetNode()->SetActive(on);
  SetActive(coinImages.Get(), on);
  SetActive(coinShadowImages.Get(), on);
}

// The active flag of holeObject is the only record of which pane is up, and HolePaneShown reads it
// back. Switching that node elsewhere therefore changes what View and CoinBonusRelease do.
void CourseController::ShowPane(bool holes) {
  SetActive(courseObject.Get(), !holes);
  SetActive(courseUI.Get(), !holes);
  SetActive(holeObject.Get(), holes);
  SetActive(holeUI.Get(), holes);
}

bool CourseController::HolePaneShown() const { return holeObject && holeObject->activeSelf(); }

// Fades the panel in for one second, swaps the panes behind it, then fades it out for another
// second. Without a panel the same steps run at once in the same order.
void CourseController::SwapPanes(bool toHoles) {
  if (!panel) {
    if (!toHoles) HoleChange(1);
    ShowPane(toHoles);
    if (!toHoles) CoinBonusRelease();
    return;
  }
  panel->SetEnabled(true);
  // The fades can outlive the controller, so both callbacks hold a ref and test it before touching
  // a member.
  kr::Ref<CourseController> self(this);
  kr::Tweens::Fade(panel.Get(), 1.0f, 1.0f).OnComplete([self, toHoles] {
    if (!self) return;
    // HoleChange itself calls ShowPane(true), so it must come before ShowPane(toHoles). In the
    // other order, going back would end on the hole pane.
    if (!toHoles) self->HoleChange(1);
    self->ShowPane(toHoles);
    kr::Tweens::Fade(self->panel.Get(), 0.0f, 1.0f).OnComplete([self, toHoles] {
      if (!self) return;
      self->panel->SetEnabled(false);
      // CoinBonusRelease returns early while the hole pane is up, so it has to wait for the swap.
      // Here it also waits for the panel to clear, so the reward slide is not hidden behind it.
      if (!toHoles) self->CoinBonusRelease();
    });
  });
}

// Gives null for a card below 1, for one past the last cover, and for a cover node without an
// EnterCover, so callers must test the result.
EnterCover* CourseController::CourseCover(int card) const {
  if (!courseEnterCover || card < 1 || static_cast<size_t>(card) > courseEnterCover->ChildCount()) return nullptr;
  return courseEnterCover->GetChild(static_cast<size_t>(card - 1))->GetComponent<EnterCover>();
}

// Recomputes the visible state from the carousels and panes on every call instead of reacting to
// events, so a direct SetActive on a cover lasts only until the next frame.
void CourseController::View() {
  bool holes = HolePaneShown();
  if (courseObject && courseEnterCover) {
    for (int i = 1; i <= course_.count; ++i) {
      kr::Node* card = course_.Card(i);
      if (i > static_cast<int>(courseEnterCover->ChildCount())) break;
      kr::Node* cover = courseEnterCover->GetChild(static_cast<size_t>(i - 1));
      CoverFollow::Place(cover, card, viewCamera.Get());
      if (card->activeSelf() && !holes) card->Rotate(kr::Vec3(0, 0.25f, 0));
      EnterCover* ec = cover->GetComponent<EnterCover>();
      // An unopened cover shows together with its card while the course pane is up. A cover node
      // without an EnterCover has no opened flag and simply follows the card.
      cover->SetActive(!holes && card->activeSelf() && !(ec && ec->opened));
    }
  }
  if (holeObject && holeEnterCover) {
    for (int i = 1; i <= hole_.count && i <= static_cast<int>(holeEnterCover->ChildCount()); ++i) {
      kr::Node* card = hole_.Card(i);
      kr::Node* cover = holeEnterCover->GetChild(static_cast<size_t>(i - 1));
      // The hole count is fixed at 9 and not read from the scene, so a card can be missing here.
      if (!card) continue;
      CoverFollow::Place(cover, card, viewCamera.Get());
      // No progress locks a hole here; the scene's covers hide nothing.
      cover->SetActive(holes && card->activeSelf());
    }
  }
  // Until the first slide, names, buttons and toggles keep the state the scene gave them. After
  // that they are hidden or locked while a slide plays and come back when it ends.
  if (course_.HasSlid()) {
    bool playing = IsPlayTweenCourse();
    if (courseNameText) courseNameText->GetNode()->SetActive(!playing);
    SetActive(courseEnterButton.Get(), !playing);
    course_.SetTogglesInteractable(!playing);
    int s = course_.selected;
    // The enter hint belongs to cards that can be played: card 1, and card 2 once lh is true. Card
    // 3 gets no hint.
    if (courseToEnterText) courseToEnterText->GetNode()->SetActive(!playing && (s == 1 || (s == kLuxuryCard && lh)));
  }
  if (hole_.HasSlid()) {
    bool playing = IsPlayTweenHole();
    if (holeNameText) holeNameText->GetNode()->SetActive(!playing);
    if (holeToEnterText) holeToEnterText->GetNode()->SetActive(!playing);
    SetActive(holeEnterButton.Get(), !playing);
    hole_.SetTogglesInteractable(!playing);
  }
}

kr::Routine CourseController::Blinking() { return BlinkHints({courseToEnterText, holeToEnterText}); }

// Brings the scene in line with stored progress. The unlock flags are read first because the
// covers here and CoinBonusRelease at the end depend on them.
void CourseController::CheckProgressUp() {
  SelectTexts::Log(kClass, "CheckProgressUp");
  lh = GlobalDatas::GetLuxuryHome();
  ra = GlobalDatas::GetRemovead();
  if (EnterCover* c = CourseCover(kLuxuryCard); c && lh) c->opened = true;
  if (EnterCover* c = CourseCover(kRemoveAdsCard); c && ra) c->opened = true;
  if (GlobalDatas::hole_out && GlobalDatas::IsFreePlay()) {
    if (GlobalDatas::select_hole_number != 10) {
      // This leaves the hole pane up, so the CoinBonusRelease call below returns at once. A due
      // reward then waits until SwapPanes brings the course pane back.
      HoleChange(hole_.selected);
    } else {
      SetActive(courseObject.Get(), true);
      // Swaps card 1 for the luxury card directly, without a slide, so the name, the selection and
      // the lit toggle have to be set by hand to match.
      if (kr::Node* c = course_.Card(1)) c->SetActive(false);
      if (kr::Node* c = course_.Card(kLuxuryCard)) c->SetActive(true);
      course_.selected = kLuxuryCard;
      SelectTexts::SetText(courseNameText.Get(), courseNames[1]);
      course_.SetToggle(kLuxuryCard);
    }
  }
  GlobalDatas::hole_out = false;
  // Must be cleared before CoinBonusRelease, which may set it again for a reward that starts now.
  GlobalDatas::progress_up = false;
  CoinBonusRelease();
}

// Jumps to a hole without a slide and makes the hole pane visible, whatever pane was up before. A
// number outside 1 to 10 leaves the name and score texts unchanged.
void CourseController::HoleChange(int num) {
  SelectTexts::Log(kClass, "HoleChange");
  ShowPane(true);
  hole_.Change(num, true);
  if (num >= 1 && num <= 10) SelectTexts::SetText(holeNameText.Get(), holeNames[static_cast<size_t>(num - 1)]);
  FillScores(num);
}

void CourseController::CoinBonusRelease() {
  SelectTexts::Log(kClass, "CoinBonusRelease");
  if (HolePaneShown()) return;
  int coins = GlobalDatas::coin_count;
  int type;
  // The luxury card goes first. With 120 coins and both locked, type is 0 and ProgressUp moves on
  // to type 1 itself; with 80 coins and lh already true, neither test passes and nothing starts.
  if (coins >= 70 && !lh)
    type = 0;
  else if (coins >= 99 && !ra)
    type = 1;
  else
    return;
  // Stays true until ProgressUp finishes, through a second reward as well if one follows.
  GlobalDatas::progress_up = true;
  SlideSlowTo(type == 0 ? kLuxuryCard : kRemoveAdsCard);
  StartProgressUp(type);
}

void CourseController::SlideSlowTo(int card) {
  OnCourseToggle(card, true);
  course_.SetToggle(card);
}

// Plays one coin reward: type 0 is the luxury card, type 1 the adverts card. The first second
// gives the slow slide from SlideSlowTo time to run before the cover is looked up.
kr::Routine CourseController::ProgressUp(int type) {
  co_await kr::WaitSeconds(1.0f);
  kr::Ref<EnterCover> cover(CourseCover(type == 0 ? kLuxuryCard : kRemoveAdsCard));
  if (!cover) {
    GlobalDatas::progress_up = false;
    co_return;
  }
  cover->CoinOpen();
  // Also ends when the cover has been destroyed; otherwise the test would read opened through an
  // empty ref.
  auto opened = kr::WaitUntil([cover] { return !cover || cover->opened; });
  co_await opened;
  if (type == 0) {
    kr::Prefs::SetInt("LuxuryHome", 1);
    lh = true;
    // Hands over to a new routine for the second reward and leaves progress_up true, so the flag
    // does not drop between the two. With 70 to 98 coins the chain ends here.
    if (GlobalDatas::coin_count >= 99 && !ra) {
      SlideSlowTo(kRemoveAdsCard);
      StartProgressUp(1);
      co_return;
    }
    GlobalDatas::progress_up = false;
    co_return;
  }
  kr::Prefs::SetInt("Removeads", 1);
  // Set in memory along with the stored value, so a later CoinBonusRelease in this scene does not
  // pick the same reward again.
  ra = true;
  GlobalDatas::BannerView(false);
  GlobalDatas::progress_up = false;
}

void CourseController::StartProgressUp(int type) { StartRoutine(ProgressUp(type)); }
void CourseController::StartHoleUIDisable(bool delay) { StartRoutine(HoleUIDisable(delay)); }
void CourseController::StartBlinking() { StartRoutine(Blinking()); }

bool CourseController::IsPlayTweenCourse() { return course_.IsPlaying(); }
bool CourseController::IsPlayTweenHole() { return hole_.IsPlaying(); }

void CourseController::OnCourseToggle(int num) { OnCourseToggle(num, false); }
void CourseController::OnHoleToggle(int num) { OnHoleToggle(num, false); }

// The callback gets the target both as passed and wrapped; only the wrapped number may index
// courseNames, less one.
void CourseController::OnCourseToggle(int num, bool slow) {
  SelectTexts::Log(kClass, "OnCourseToggle");
  kr::Ref<CourseController> self(this);
  course_.Slide(num, slow, [self](int, int wrapped) {
    if (self) SelectTexts::SetText(self->courseNameText.Get(), self->courseNames[static_cast<size_t>(wrapped - 1)]);
  });
}

// The first callback fills in the new hole and shows its scores. The second starts HoleUIDisable,
// which takes away the scores of the old hole.
void CourseController::OnHoleToggle(int num, bool slow) {
  SelectTexts::Log(kClass, "OnHoleToggle");
  kr::Ref<CourseController> self(this);
  hole_.Slide(
      num, slow,
      [self](int, int wrapped) {
        if (!self) return;
        SelectTexts::SetText(self->holeNameText.Get(), self->holeNames[static_cast<size_t>(wrapped - 1)]);
        self->FillScores(wrapped);
        self->ShowScores(true);
      },
      [self, slow](int) {
        if (self) self->StartHoleUIDisable(slow);
      });
}

// Waits 0.15 seconds for a slow slide and one frame for a normal one, then hides the scores and
// coins.
kr::Routine CourseController::HoleUIDisable(bool delay) {
  if (delay)
    co_await kr::WaitSeconds(0.15f);
  else
    co_await kr::NextFrame();
  SetActive(coinImages.Get(), false);
  // TintCoins lights only the coins a hole has earned, so all four go grey before the next fill.
  // Going from a hole with 4 to one with 2 would otherwise leave coins 3 and 4 lit.
  TintCoins(coinImages.Get(), 4, kCoinGrey);
  SetActive(coinShadowImages.Get(), false);
  if (scoresText) scoresText->GetNode()->SetActive(false);
}

void CourseController::OnCourseDown() {
  SelectTexts::Log(kClass, "OnCourseDown");
  if (IsPlayTweenCourse()) return;
  // Remembers the last carousel pressed, so that the reflected drag properties report on the right
  // one. It is not reset on release.
  dragging_ = &course_;
  course_.Down(kr::Input::mousePosition().x);
}

void CourseController::OnCourseDrag() {
  if (IsPlayTweenCourse()) return;
  course_.Drag(kr::Input::mousePosition().x, kr::Time::deltaTime());
}

void CourseController::OnCourseUp() {
  SelectTexts::Log(kClass, "OnCourseUp");
  if (IsPlayTweenCourse()) return;
  int to = 0;
  if (!course_.Up(to)) return;
  OnCourseToggle(to, false);
  // The slide takes the raw target, which may lie past either end, but a toggle exists only for a
  // real card, so SetToggle needs the wrapped number.
  course_.SetToggle(course_.Wrap(to));
}

void CourseController::OnHoleDown() {
  SelectTexts::Log(kClass, "OnHoleDown");
  if (IsPlayTweenHole()) return;
  dragging_ = &hole_;
  hole_.Down(kr::Input::mousePosition().x);
}

void CourseController::OnHoleDrag() {
  if (IsPlayTweenHole()) return;
  hole_.Drag(kr::Input::mousePosition().x, kr::Time::deltaTime());
}

void CourseController::OnHoleUp() {
  SelectTexts::Log(kClass, "OnHoleUp");
  if (IsPlayTweenHole()) return;
  int to = 0;
  if (!hole_.Up(to)) return;
  OnHoleToggle(to, false);
  hole_.SetToggle(hole_.Wrap(to));
}

// Ignored during a slide or while the card is off centre. The adverts card is no course, so
// entering it does nothing.
void CourseController::OnCourseEnter() {
  SelectTexts::Log(kClass, "OnCourseEnter");
  if (IsPlayTweenCourse() || !course_.Centred()) return;
  if (course_.selected == 1 || course_.selected == kLuxuryCard) OpenModeSelect();
}

void CourseController::OnHoleEnter() {
  SelectTexts::Log(kClass, "OnHoleEnter");
  if (IsPlayTweenHole() || hole_.selected > 10) return;
  GlobalDatas::select_hole_number = hole_.selected;
  if (!hole_.Centred()) return;
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::SetBGM(1);
  // The scene name is built from the hole number: hole 4 loads "Hole1_4".
  GlobalDatas::TransitionScene("Hole1_" + std::to_string(hole_.selected), false);
}

// Resets the hole to 1 in the carousel and in GlobalDatas before the swap, so both agree with the
// HoleChange(1) that SwapPanes makes.
void CourseController::OnBack() {
  SelectTexts::Log(kClass, "OnBack");
  GlobalDatas::hole_out = false;
  hole_.selected = 1;
  GlobalDatas::select_hole_number = 1;
  SwapPanes(false);
}

void CourseController::OpenModeSelect() {
  SelectTexts::Log(kClass, "OpenModeSelect");
  SetActive(backToTitleBtn.Get(), false);
  PanelFade::Open(modeSelectObject.Get());
}

void CourseController::CloseModeSelect() {
  SelectTexts::Log(kClass, "CloseModeSelect");
  // The callback keeps a ref to the button alone and not to the controller, so it still works if
  // the controller goes first.
  kr::Ref<kr::Node> back = backToTitleBtn;
  PanelFade::Close(modeSelectObject.Get(), [back] {
    if (back) back->SetActive(true);
  });
}

void CourseController::OnSelectChampionship() {
  SelectTexts::Log(kClass, "OnSelectChampionship");
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::SetBGM(1);
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::championship;
  hole_.selected = 1;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::TransitionScene("Hole1_1", false);
  CloseModeSelect();
}

// Free play stays in this scene and only swaps to the hole pane, whereas championship loads its
// first hole directly.
void CourseController::OnSelectFreePlay() {
  SelectTexts::Log(kClass, "OnSelectFreePlay");
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::freeplay;
  SwapPanes(true);
  CloseModeSelect();
}

// Opens both reward covers in memory and writes no Prefs. CheckProgressUp reads lh and ra afresh
// from GlobalDatas and so replaces the values set here.
void CourseController::AllOpen() {
  SelectTexts::Log(kClass, "AllOpen");
  GlobalDatas::course_one_progress = 9;
  GlobalDatas::course_two_progress = 9;
  lh = true;
  ra = true;
  if (EnterCover* c = CourseCover(kLuxuryCard)) c->opened = true;
  if (EnterCover* c = CourseCover(kRemoveAdsCard)) c->opened = true;
}

void CourseController::OnBackToTitle() {
  SelectTexts::Log(kClass, "OnBackToTitle");
  GlobalDatas::hole_out = false;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::TransitionScene("Title", false);
}

// A friend of the controller, which lets it register private members such as lh, ra and the Start
// wrappers of the routines.
struct CourseControllerReflection {
  // Before the first press dragging_ is null, and the course carousel stands in.
  static CardCarousel& Dragged(CourseController& c) { return c.dragging_ ? *c.dragging_ : c.course_; }

  static void Register() {
    using C = CourseController;
    // A property with nullptr as its last argument has no setter. The casts on the toggle
    // operations pick the two-argument overload, and the routine names map to wrappers that pass
    // the routine to StartRoutine.
    kr::RegisterClass<C>("CourseController")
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
        .Field("holeObject", &C::holeObject)
        .Field("holeEnterCover", &C::holeEnterCover)
        .Field("holeToggles", &C::holeToggles)
        .Field("holeNameText", &C::holeNameText)
        .Field("holeToEnterText", &C::holeToEnterText)
        .Field("holeEnterButton", &C::holeEnterButton)
        .Field("scoresText", &C::scoresText)
        .Field("coinImages", &C::coinImages)
        .Field("coinShadowImages", &C::coinShadowImages)
        .Field("courseUI", &C::courseUI)
        .Field("holeUI", &C::holeUI)
        .Field("panel", &C::panel)
        .Field("viewCamera", &C::viewCamera)
        .Field("courseNames", &C::courseNames)
        .Field("holeNames", &C::holeNames)
        .Field("scoresFormat", &C::scoresFormat)
        .Property<int>("selectedCourse", [](C& c) { return c.course_.selected; },
                       [](C& c, const int& v) { c.course_.selected = v; })
        .Property<int>("selectedHole", [](C& c) { return c.hole_.selected; },
                       [](C& c, const int& v) { c.hole_.selected = v; })
        .Property<TweenState>("tweenCourse", [](C& c) { return TweenState::Of(c.course_.tween); }, nullptr)
        .Property<TweenState>("tweenHole", [](C& c) { return TweenState::Of(c.hole_.tween); }, nullptr)
        .Property<float>("dragStartPoint", [](C& c) { return Dragged(c).dragStartPoint; }, nullptr)
        .Property<kr::Ref<kr::Node>>("dragTrasform", [](C& c) { return Dragged(c).dragTrasform; }, nullptr)
        .Property<std::vector<int>>("litCourseToggles", [](C& c) { return c.course_.LitToggles(); }, nullptr)
        .Property<std::vector<int>>("litHoleToggles", [](C& c) { return c.hole_.LitToggles(); }, nullptr)
        .Property<std::vector<EnterCover*>>("enterCovers", [](C& c) { return EnterCover::Below(c.courseEnterCover.Get()); }, nullptr)
        .Field("lh", &C::lh)
        .Field("ra", &C::ra)
        .Op("OnCourseEnter", &C::OnCourseEnter)
        .Op("OnHoleEnter", &C::OnHoleEnter)
        .Op("OnBack", &C::OnBack)
        .Op("OnCourseToggle", static_cast<void (C::*)(int, bool)>(&C::OnCourseToggle))
        .Op("OnHoleToggle", static_cast<void (C::*)(int, bool)>(&C::OnHoleToggle))
        .Op("OnCourseDown", &C::OnCourseDown)
        .Op("OnCourseDrag", &C::OnCourseDrag)
        .Op("OnCourseUp", &C::OnCourseUp)
        .Op("OnHoleDown", &C::OnHoleDown)
        .Op("OnHoleDrag", &C::OnHoleDrag)
        .Op("OnHoleUp", &C::OnHoleUp)
        .Op("CloseModeSelect", &C::CloseModeSelect)
        .Op("OnSelectChampionship", &C::OnSelectChampionship)
        .Op("OnSelectFreePlay", &C::OnSelectFreePlay)
        .Op("AllOpen", &C::AllOpen)
        .Op("OnBackToTitle", &C::OnBackToTitle)
        .Op("CheckProgressUp", &C::CheckProgressUp)
        .Op("HoleChange", &C::HoleChange)
        .Op("CoinBonusRelease", &C::CoinBonusRelease)
        .Op("OpenModeSelect", &C::OpenModeSelect)
        .Op("IsPlayTweenCourse", &C::IsPlayTweenCourse)
        .Op("IsPlayTweenHole", &C::IsPlayTweenHole)
        .Op("ProgressUp", &C::StartProgressUp)
        .Op("HoleUIDisable", &C::StartHoleUIDisable)
        .Op("Blinking", &C::StartBlinking);
  }
};

KR_REGISTER(CourseController) { CourseControllerReflection::Register(); }
