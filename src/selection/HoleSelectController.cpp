/*
 * Runs the hole select screens from the state kept in GlobalDatas. Start hands the carousel its
 * nodes, shows the stored hole's score and lets CheckProgressUp decide whether to slide to a newly
 * opened hole. Toggles and finished drags go through OnHoleToggle, whose slide callbacks swap the
 * score panel, while HoleObjectView updates covers and controls every frame. `hole_out` and
 * `progress_up` arrive from other scenes, and `progress_up` must stay true until the unlock ends.
 * The course two class swaps the data through virtual methods; the luxury class has one card and
 * no carousel.
 */
#include "selection/HoleSelectController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiImage.h"
#include "selection/Blinking.h"
#include "selection/CoverFollow.h"
#include "selection/EnterCover.h"
#include "selection/SelectTexts.h"
#include "selection/TweenState.h"

namespace {

const kr::Color kCoinGrey(80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1);

// Colours the first `count` icons and leaves the rest as they were, so going from four coins to
// two needs a grey pass in between; HoleUIDisable does that.
void TintCoins(kr::Node* coins, int count, const kr::Color& color) {
  if (!coins) return;
  for (size_t i = 0; i < coins->ChildCount() && static_cast<int>(i) < count; ++i)
    if (auto* img = coins->GetChild(i)->GetComponent<kr::UiImage>()) img->color = color;
}

void SetActive(kr::Node* n, bool on) {
  if (n) n->SetActive(on);
}

}  // namespace

kr::Ref<HoleSelectController> HoleSelectController::In;
kr::Ref<HoleSelectCourseTwoController> HoleSelectCourseTwoController::In;
kr::Ref<HoleSelectLuxuryController> HoleSelectLuxuryController::In;

HoleSelectController::HoleSelectController() { In = kr::Ref<HoleSelectController>(this); }

void HoleSelectController::OnDestroy() {
  // The constructor of a newer screen may already have put itself in `In`, so it is cleared only
  // while it still points here.
  if (In.Get() == this) In = nullptr;
}

void HoleSelectController::OnEnable() {
  if (!GlobalDatas::bannerIsShow) GlobalDatas::BannerView(true);
}

void HoleSelectController::Start() {
  carousel_.cards = holeObject;
  carousel_.toggles = holeToggles;
  carousel_.count = CardCount();
  carousel_.WireToggles([this](int num) { OnHoleToggle(num); });

  kr::Engine::Get().targetFrameRate = 60;
  GlobalDatas::SetBGM(0);
  if (starCount) starCount->text = std::to_string(GlobalDatas::coin_count);
  if (diaCount) diaCount->text = std::to_string(GlobalDatas::diamond_count);
  // The selected hole must be set before CheckProgressUp, which shows it again after a hole-out
  // and may slide on from it.
  carousel_.selected = GlobalDatas::select_hole_number;
  FillScores(carousel_.selected, GlobalDatas::GetHoleLOA(GlobalDatas::MyPlayMode::freeplay, carousel_.selected));
  ShowScores(true);
  StartBlinking();
  CheckProgressUp();
}

void HoleSelectController::Update() { HoleObjectView(); }

void HoleSelectController::FillScores(int hole, int coins) {
  // Outside 1 to 9 the panel keeps its old contents; this also keeps the index into the results in
  // range.
  if (hole < 1 || hole > 9) return;
  const GlobalDatas::HoleResult& r = Results()[static_cast<size_t>(hole - 1)];
  if (scoresText) scoresText->text = SelectTexts::Scores(scoresFormat, Par(hole), r.score);
  TintCoins(coinImages.Get(), std::clamp(coins, 0, 4), GlobalDatas::coin_color);
}

void HoleSelectController::ShowScores(bool on) {
  if (scoresText) scoresText->GetNode()->SetActive(on);
  SetActive(coinImages.Get(), on);
  SetActive(coinShadowImages.Get(), on);
}

kr::Node* HoleSelectController::CoverNode(int hole) const {
  if (!holeEnterCover || hole < 1 || static_cast<size_t>(hole) > holeEnterCover->ChildCount()) return nullptr;
  return holeEnterCover->GetChild(static_cast<size_t>(hole - 1));
}

// Consumes the flags left by the last scene. `hole_out` is copied and cleared at once, so it
// counts for one visit; `progress_up` is cleared here only if no slide starts, otherwise
// ProgressUp clears it. With progress 3 after a hole-out, the screen is put on card 3, slides
// slowly to card 4 and then unlocks cover 4.
void HoleSelectController::CheckProgressUp() {
  SelectTexts::Log(ClassName(), "CheckProgressUp");
  bool fromHole = GlobalDatas::hole_out;
  if (fromHole) HoleChange(carousel_.selected);
  GlobalDatas::hole_out = false;
  int p = Progress();
  // The slide starts from the card of the hole just holed out: without one (a stale flag left by the
  // course select's release, or progress 0) there is nothing to slide from.
  if (GlobalDatas::progress_up && p < 9 && fromHole && carousel_.Card(p)) {
    if (carousel_.selected != p) HoleChange(p);
    carousel_.selected = p;
    OnHoleToggle(p + 1, true);
    carousel_.SetToggle(p + 1);
    StartProgressUp();
    return;
  }
  GlobalDatas::progress_up = false;
}

void HoleSelectController::HoleChange(int num) {
  SelectTexts::Log(ClassName(), "HoleChange");
  carousel_.Change(num, true);
  if (num >= 1 && num <= 10) SelectTexts::SetText(holeNameText.Get(), holeNames[static_cast<size_t>(num - 1)]);
  if (num >= 1 && num <= 9) FillScores(num, Results()[static_cast<size_t>(num - 1)].level);
}

// Opens the cover of the hole after the current progress, one second after the slide was started.
// The flag falls last because it is what keeps this cover shown: cleared earlier, HoleObjectView
// would hide the cover on its next pass and cut the animation short.
kr::Routine HoleSelectController::ProgressUp() {
  int p = Progress();
  co_await kr::WaitSeconds(1.0f);
  kr::Node* n = CoverNode(p + 1);
  kr::Ref<EnterCover> cover(n ? n->GetComponent<EnterCover>() : nullptr);
  // A coin-locked cover does not open by progress; waiting on it would never end.
  if (cover && !cover->coinLock) {
    cover->LockOpen();
    // The wait also ends if the cover is destroyed. If it is merely disabled,
    // EnterCover::OnDisable sets `opened`, which ends the wait too.
    auto opened = kr::WaitUntil([cover] { return !cover || cover->opened; });
    co_await opened;
  }
  GlobalDatas::progress_up = false;
}

void HoleSelectController::HoleObjectView() {
  // The count is read again on each pass because course two takes it from a registered field that
  // can change.
  carousel_.count = CardCount();
  int p = Progress();
  for (int i = 1; i <= carousel_.count; ++i) {
    kr::Node* card = carousel_.Card(i);
    kr::Node* cover = CoverNode(i);
    if (!card || !cover) continue;
    CoverFollow::Place(cover, card, viewCamera.Get());
    bool active = card->activeSelf();
    EnterCover* ec = cover->GetComponent<EnterCover>();
    // Progress p leaves cards 1 to p + 1 open. With p = 3, active cards from 5 up are covered, and
    // card 4 is covered only while `progress_up` waits for its unlock. An active coin-locked card
    // stays covered whatever the progress, until its cover is opened.
    bool shown = (active && p < i - 1) || (i - 1 == p && GlobalDatas::progress_up) ||
                 (ec && ec->coinLock && !ec->opened && active);
    cover->SetActive(shown);
  }
  // Until HasSlid() is true, the name, hint, enter button and toggles are left as they stand.
  // After that they follow the slide: hidden or not interactable while it plays, back when it
  // ends.
  if (!carousel_.HasSlid()) return;
  bool playing = IsPlayTweenHole();
  SetActive(holeNameText ? holeNameText->GetNode() : nullptr, !playing);
  SetActive(holeToEnterText ? holeToEnterText->GetNode() : nullptr, !playing);
  SetActive(holeEnterButton.Get(), !playing);
  carousel_.SetTogglesInteractable(!playing);
}

void HoleSelectController::OnHoleToggle(int num) { OnHoleToggle(num, false); }

// Starts a slide to `num` and hands the carousel two callbacks: one fills and shows the panel for
// the wrapped card number, the other starts hiding the old panel. Both hold a Ref and test it,
// since the screen may be gone when they run.
void HoleSelectController::OnHoleToggle(int num, bool slow) {
  SelectTexts::Log(ClassName(), "OnHoleToggle");
  kr::Ref<HoleSelectController> self(this);
  carousel_.Slide(
      num, slow,
      [self](int, int wrapped) {
        if (!self) return;
        // Names run to 10 but scores to 9, hence the two separate bounds.
        if (wrapped <= 10) SelectTexts::SetText(self->holeNameText.Get(), self->holeNames[static_cast<size_t>(wrapped - 1)]);
        if (wrapped <= 9) self->FillScores(wrapped, self->Results()[static_cast<size_t>(wrapped - 1)].level);
        self->ShowScores(true);
      },
      [self, slow](int) {
        if (self) self->StartHoleUIDisable(slow);
      });
}

// Hides the score panel, 0.15 s late for a slow slide and one frame late otherwise. All four icons
// go grey here because FillScores colours only the coins earned and would leave the previous
// hole's extra ones lit.
kr::Routine HoleSelectController::HoleUIDisable(bool delay) {
  if (delay)
    co_await kr::WaitSeconds(0.15f);
  else
    co_await kr::NextFrame();
  SetActive(coinImages.Get(), false);
  TintCoins(coinImages.Get(), 4, kCoinGrey);
  SetActive(coinShadowImages.Get(), false);
  if (scoresText) scoresText->GetNode()->SetActive(false);
}

kr::Routine HoleSelectController::Blinking() { return BlinkHints({holeToEnterText}); }

// These wrappers hand the routines to StartRoutine; the registration exposes them under the
// routines' own names.
void HoleSelectController::StartHoleUIDisable(bool delay) { StartRoutine(HoleUIDisable(delay)); }
void HoleSelectController::StartProgressUp() { StartRoutine(ProgressUp()); }
void HoleSelectController::StartBlinking() { StartRoutine(Blinking()); }

bool HoleSelectController::IsPlayTweenHole() { return carousel_.IsPlaying(); }

void HoleSelectController::OnHoleDown() {
  SelectTexts::Log(ClassName(), "OnHoleDown");
  if (IsPlayTweenHole()) return;
  carousel_.Down(kr::Input::mousePosition().x);
}

void HoleSelectController::OnHoleDrag() {
  if (IsPlayTweenHole()) return;
  carousel_.Drag(kr::Input::mousePosition().x, kr::Time::deltaTime());
}

void HoleSelectController::OnHoleUp() {
  SelectTexts::Log(ClassName(), "OnHoleUp");
  if (IsPlayTweenHole()) return;
  int to = 0;
  // Up() reports through its result whether a slide should follow and puts the target in `to`. The
  // slide takes that number as it is, while the toggle needs it wrapped into the card range.
  if (!carousel_.Up(to)) return;
  OnHoleToggle(to, false);
  carousel_.SetToggle(carousel_.Wrap(to));
}

void HoleSelectController::OnHoleEnter() {
  SelectTexts::Log(ClassName(), "OnHoleEnter");
  if (IsPlayTweenHole() || carousel_.selected > CardCount()) return;
  // The entry is written before the centring test, so a press turned away there has still stored
  // the selected hole.
  WriteEntry();
  if (!carousel_.Centred()) return;
  GlobalDatas::BannerView(false);
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::SetBGM(1);
  // Course 2 with hole 3 selected loads the scene "Hole2_3", so scene names must keep this
  // pattern.
  GlobalDatas::TransitionScene("Hole" + std::to_string(CourseNumber()) + "_" + std::to_string(carousel_.selected), false);
}

void HoleSelectController::OnBack() {
  SelectTexts::Log(ClassName(), "OnBack");
  // Left set, the flag would make the next hole select screen act as if a hole had just been
  // finished.
  GlobalDatas::hole_out = false;
  carousel_.selected = 1;
  GlobalDatas::select_hole_number = 1;
  GlobalDatas::TransitionScene("CourseSelect", false);
}

void HoleSelectController::AllOpen() {
  SelectTexts::Log(ClassName(), "AllOpen");
  // Progress() returns a reference, so this writes the course's stored progress. At 9 no card from
  // 1 to 9 is covered by progress any more, but coin-locked covers stay until they are opened.
  Progress() = 9;
}

HoleSelectCourseTwoController::HoleSelectCourseTwoController() { In = kr::Ref<HoleSelectCourseTwoController>(this); }

void HoleSelectCourseTwoController::OnDestroy() {
  // The base constructor also stored this object in HoleSelectController::In, so both pointers
  // have to be released.
  HoleSelectController::OnDestroy();
  if (In.Get() == this) In = nullptr;
}

// The luxury hole

HoleSelectLuxuryController::HoleSelectLuxuryController() { In = kr::Ref<HoleSelectLuxuryController>(this); }

void HoleSelectLuxuryController::OnDestroy() {
  if (In.Get() == this) In = nullptr;
}

void HoleSelectLuxuryController::OnEnable() {
  if (!GlobalDatas::bannerIsShow) GlobalDatas::BannerView(true);
}

void HoleSelectLuxuryController::Start() {
  kr::Engine::Get().targetFrameRate = 60;
  GlobalDatas::SetBGM(0);
  if (starCount) starCount->text = std::to_string(GlobalDatas::coin_count);
  if (diaCount) diaCount->text = std::to_string(GlobalDatas::diamond_count);
  if (scoresText) {
    // Index 9 is hole 10 in the course one par table, while the score comes from a result of its
    // own.
    scoresText->text = SelectTexts::Scores(scoresFormat, GlobalDatas::course_one_hole_par[9],
                                           GlobalDatas::hole_ten_result.score);
    scoresText->GetNode()->SetActive(true);
  }
  TintCoins(coinImages.Get(), GlobalDatas::GetHoleLOA(GlobalDatas::MyPlayMode::freeplay, 10), GlobalDatas::coin_color);
  SetActive(coinImages.Get(), true);
  SetActive(coinShadowImages.Get(), true);
  StartRoutine(Blinking());
}

kr::Routine HoleSelectLuxuryController::Blinking() { return BlinkHints({holeToEnterText}); }

void HoleSelectLuxuryController::OnHoleEnter() {
  SelectTexts::Log("HoleSelectLuxuryController", "OnHoleEnter");
  GlobalDatas::BannerView(false);
  // This screen has no carousel to read a selection from, so the hole number and the scene name
  // are fixed.
  GlobalDatas::select_hole_number = 10;
  GlobalDatas::SetSE(0, 0);
  GlobalDatas::SetBGM(1);
  GlobalDatas::TransitionScene("Hole1_10", false);
}

void HoleSelectLuxuryController::OnBack() {
  SelectTexts::Log("HoleSelectLuxuryController", "OnBack");
  GlobalDatas::hole_out = false;
  // Unlike the carousel screens, which go back to hole 1, this leaves hole 10 selected.
  GlobalDatas::select_hole_number = 10;
  GlobalDatas::TransitionScene("CourseSelect", false);
}

// A friend of the controllers, so that it can register private and protected members. The
// carousel's state is published through properties under the controller's own names; `tweenHole`,
// `litToggles` and `enterCovers` are given no setter.
struct HoleSelectReflection {
  static void Register() {
    using H = HoleSelectController;
    kr::RegisterClass<H>("HoleSelectController")
        .StaticField("In", &H::In)
        .Field("holeObject", &H::holeObject)
        .Field("holeEnterCover", &H::holeEnterCover)
        .Field("holeToggles", &H::holeToggles)
        .Field("holeNameText", &H::holeNameText)
        .Field("holeToEnterText", &H::holeToEnterText)
        .Field("holeEnterButton", &H::holeEnterButton)
        .Field("starCount", &H::starCount)
        .Field("scoresText", &H::scoresText)
        .Field("coinImages", &H::coinImages)
        .Field("coinShadowImages", &H::coinShadowImages)
        .Field("diaCount", &H::diaCount)
        .Field("viewCamera", &H::viewCamera)
        .Property<int>("selectedHole", [](H& h) { return h.carousel_.selected; },
                       [](H& h, const int& v) { h.carousel_.selected = v; })
        .Property<TweenState>("tweenHole", [](H& h) { return TweenState::Of(h.carousel_.tween); }, nullptr)
        .Property<float>("dragStartPoint", [](H& h) { return h.carousel_.dragStartPoint; },
                         [](H& h, const float& v) { h.carousel_.dragStartPoint = v; })
        .Property<kr::Ref<kr::Node>>("dragTrasform", [](H& h) { return h.carousel_.dragTrasform; },
                                     [](H& h, const kr::Ref<kr::Node>& v) { h.carousel_.dragTrasform = v; })
        .Property<std::vector<int>>("litToggles", [](H& h) { return h.carousel_.LitToggles(); }, nullptr)
        .Property<std::vector<EnterCover*>>("enterCovers", [](H& h) { return EnterCover::Below(h.holeEnterCover.Get()); }, nullptr)
        .Field("holeNames", &H::holeNames)
        .Field("scoresFormat", &H::scoresFormat)
        .Op("OnHoleEnter", &H::OnHoleEnter)
        // One name holds one operation: the full form, which the toggles' form calls with false.
        .Op("OnHoleToggle", static_cast<void (H::*)(int, bool)>(&H::OnHoleToggle))
        .Op("OnHoleDown", &H::OnHoleDown)
        .Op("OnHoleDrag", &H::OnHoleDrag)
        .Op("OnHoleUp", &H::OnHoleUp)
        .Op("OnBack", &H::OnBack)
        .Op("AllOpen", &H::AllOpen)
        .Op("HoleObjectView", &H::HoleObjectView)
        .Op("HoleChange", &H::HoleChange)
        .Op("CheckProgressUp", &H::CheckProgressUp)
        .Op("IsPlayTweenHole", &H::IsPlayTweenHole)
        .Op("HoleUIDisable", &H::StartHoleUIDisable)
        .Op("ProgressUp", &H::StartProgressUp)
        .Op("Blinking", &H::StartBlinking);

    using T = HoleSelectCourseTwoController;
    // Registered with the first controller as its base, so just the members that course two adds
    // are listed.
    kr::RegisterClass<T>("HoleSelectCourseTwoController")
        .Base<H>("HoleSelectController")
        .StaticField("In", &T::In)
        .Field("lhn", &T::lhn);

    using L = HoleSelectLuxuryController;
    kr::RegisterClass<L>("HoleSelectLuxuryController")
        .StaticField("In", &L::In)
        .Field("holeNameText", &L::holeNameText)
        .Field("holeToEnterText", &L::holeToEnterText)
        .Field("holeEnterButton", &L::holeEnterButton)
        .Field("starCount", &L::starCount)
        .Field("scoresText", &L::scoresText)
        .Field("coinImages", &L::coinImages)
        .Field("coinShadowImages", &L::coinShadowImages)
        .Field("diaCount", &L::diaCount)
        .Field("scoresFormat", &L::scoresFormat)
        .Op("OnHoleEnter", &L::OnHoleEnter)
        .Op("OnBack", &L::OnBack);
  }
};

KR_REGISTER(HoleSelectController) { HoleSelectReflection::Register(); }
