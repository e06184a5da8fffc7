/*
 * Shows the result of a finished hole, and uses the same panel for the pond, reset and give-up
 * notices. Each entry method puts the panel into its hidden starting look, shows it and starts a
 * routine that fades the pieces in. The result sequence needs the scores and coins that Enable
 * works out beforehand, and it pays and stores them only after drawing them. All routines share
 * the score text, the canvas group and the time fields, so the notices do not start while the
 * panel is showing.
 */
#include "results/GameSetPanel.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "results/HoleLink.h"
#include "results/ResultFormat.h"
#include "state/GlobalDatas.h"

using GD = GlobalDatas;

namespace {

// How far apart the achievement texts stand, one under the other.
constexpr float kAchieveSpacing = 62.0f;

kr::CanvasGroup* GroupOf(kr::Node* n) { return n ? n->GetComponent<kr::CanvasGroup>() : nullptr; }

void SetGroupAlpha(kr::Node* n, float alpha) {
  if (auto* g = GroupOf(n)) g->alpha = alpha;
}

}  // namespace

GameSetPanel::GameSetPanel() : titleStringDic(TitleTable()) {}

void GameSetPanel::LogOp(const char* op) { kr::Log::Info(std::string("GameSetPanel ") + op); }

void GameSetPanel::Start() {
  // The notices move this text, and RestoreScoreText needs the place it had in the layout.
  if (scoreText) scoreTextStartPos = kr::RectTransform::Of(scoreText->GetNode())->anchoredPosition;
}

// Layout helpers ---------------------------------------------------------------------------------------------

kr::Tween GameSetPanel::MoveUp(kr::Node* n) {
  auto* rt = kr::RectTransform::Of(n);
  // The goal is taken from the present position, so a piece ends in its layout place only if
  // MoveDown lowered it by the same 25 first. Unlike MoveDown, this needs a node that is not null.
  return kr::Tweens::AnchorPos(rt, rt->anchoredPosition + kr::Vec2(0, 25), tweenTimeL).SetTarget(n);
}

void GameSetPanel::MoveDown(kr::Node* n) {
  if (!n) return;
  kr::RectTransform::Of(n)->anchoredPosition.y -= 25;
}

void GameSetPanel::FadeIn(kr::Node* n) {
  if (auto* g = GroupOf(n)) kr::Tweens::Fade(g, 1.0f, tweenTimeS).SetTarget(n);
}

kr::Tween GameSetPanel::TextMoveUp(kr::Text* t) {
  kr::Tweens::Fade(t, 1.0f, tweenTimeS).SetTarget(t->GetNode());
  return MoveUp(t->GetNode());
}

// Found through champCoins in free play as well, so without champCoins the group neither fades nor
// moves in either mode.
kr::Node* GameSetPanel::CoinGroup() const { return champCoins ? champCoins->GetParent() : nullptr; }

kr::Node* GameSetPanel::CoinIcon(int slot) const {
  kr::Node* set = GD::IsChampionship() ? champCoins.Get() : freeCoins.Get();
  // Slots count from 0 in the order of the children; callers skip a slot that gives null.
  if (!set || slot < 0 || static_cast<size_t>(slot) >= set->ChildCount()) return nullptr;
  return set->GetChild(static_cast<size_t>(slot));
}

// Both nodes must be active, since either one hides the panel. The notices use this to tell
// whether another one is still running.
bool GameSetPanel::PanelShowing() const { return panel && panel->activeSelf() && GetNode()->activeSelf(); }

void GameSetPanel::ShowPanel() {
  GetNode()->SetActive(true);
  if (panel) panel->SetActive(true);
}

void GameSetPanel::HidePanel() {
  if (panel) panel->SetActive(false);
}

// The hidden starting look shared by the result and the notices; it changes no positions.
void GameSetPanel::CommonInit() {
  if (canvasGroup) canvasGroup->alpha = 0;
  SetGroupAlpha(modeObject.Get(), 0);
  SetGroupAlpha(CoinGroup(), 0);
  SetGroupAlpha(sumCoins.Get(), 0);
  for (kr::Text* t : {holeText.Get(), scoreText.Get(), titleText.Get()})
    if (t) t->color = fadeColor;
  if (okButton) okButton->GetNode()->SetActive(false);
  bool champ = GD::IsChampionship();
  if (modeObject && modeObject->ChildCount() >= 2) {
    // Child 0 is the championship label and child 1 the free play one, so their order in the scene
    // matters.
    modeObject->GetChild(0)->SetActive(champ);
    modeObject->GetChild(1)->SetActive(GD::IsFreePlay());
  }
  if (champCoins) champCoins->SetActive(champ);
  if (freeCoins) freeCoins->SetActive(GD::IsFreePlay());
}

// For the result only: lowers each piece by 25 so that the later MoveUp brings it back to its
// layout place. Calling it twice without the sequence between would leave the pieces 25 too low.
void GameSetPanel::Init() {
  LogOp("Init");
  CommonInit();
  MoveDown(modeObject.Get());
  MoveDown(CoinGroup());
  if (titleText) MoveDown(titleText->GetNode());
  if (scoreText) MoveDown(scoreText->GetNode());
  if (okButton) MoveDown(okButton->GetNode());
  MoveDown(sumCoins.Get());
}

// The notices leave the positions alone, because only the score text moves and RestoreScoreText
// puts it back.
void GameSetPanel::ImpassiveInit() {
  LogOp("ImpassiveInit");
  CommonInit();
}

// Pause counts a time field down to zero or below, so the fields have to be filled again before
// the next wait or tween uses them.
void GameSetPanel::ResetTime() {
  if (shortCut) {
    // Outside a finished hole the shortened times are not applied, and the fields stay as they
    // are.
    if (!gameset) return;
    waitTimeL = tweenTimeS = tweenTimeL = waitTimeS = 0.1f;
    return;
  }
  waitTimeL = 1.0f;
  tweenTimeS = 0.15f;
  tweenTimeL = 0.3f;
  waitTimeS = 0.3f;
}

void GameSetPanel::ShortCut() {
  LogOp("ShortCut");
  if (!gameset) return;
  shortCut = true;
  // Pause works on these same fields, so a wait that is already running has only 0.1 s left after
  // this. The flag makes later ResetTime calls keep the short times.
  waitTimeL = tweenTimeS = tweenTimeL = waitTimeS = 0.1f;
}

// Takes the field by reference so that ShortCut can cut a wait in progress. The field must outlive
// the routine, which holds for members of this panel.
kr::Routine GameSetPanel::Pause(float& field) {
  while (field > 0) {
    co_await kr::NextFrame();
    // Subtracted after the frame has passed, so a field of 0.1 waits until frames adding up to at
    // least 0.1 s have gone by.
    field -= kr::Time::deltaTime();
  }
}

// The hole-end sequence ----------------------------------------------------------------------------------------

void GameSetPanel::Open() {
  LogOp("Open");
  // The achievement texts stack by this count, so every result starts again at the template's
  // place.
  clones = 0;
  StartRoutine(Sequence());
}

// Brings the pieces in one after another: mode and hole, title, score, coins, achievements and
// wallet total. Times are refilled before each pause, so a shortcut taken at any point speeds up
// all that follows.
kr::Routine GameSetPanel::Sequence() {
  HoleLink::FadeCover(true, tweenTimeL);
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 1.0f, tweenTimeL).SetTarget(GetNode());
  ResetTime();
  co_await Pause(waitTimeL);

  if (modeObject) {
    FadeIn(modeObject.Get());
    MoveUp(modeObject.Get());
  }
  if (holeText) {
    bool luxury = courseNumber == 1 && holeNumber == 10;
    holeText->text = luxury ? "Luxury Hole" : ResultFormat::Fill(holeFormat, {std::to_string(holeNumber)});
    TextMoveUp(holeText.Get());
  }
  ResetTime();
  co_await Pause(waitTimeL);

  if (titleText) {
    // Every key from -4 to 4 and -99 is in the table, so this lookup never adds an empty title.
    titleText->text = titleStringDic[score == 1 ? -99 : std::clamp(diff, -4, 4)];
    TextMoveUp(titleText.Get());
  }
  ResetTime();
  co_await Pause(waitTimeL);

  if (scoreText) {
    scoreText->text = ResultFormat::Fill(scoreFormat, {std::to_string(score), ResultFormat::Difference(diff)});
    TextMoveUp(scoreText.Get());
  }
  ResetTime();
  co_await Pause(waitTimeL);

  if (kr::Node* coins = CoinGroup()) {
    FadeIn(coins);
    MoveUp(coins);
  }
  // Coins from earlier plays are coloured at once; only new ones are animated below.
  for (int i = 0; i < pastCoin; ++i)
    if (kr::Node* icon = CoinIcon(i))
      if (auto* img = icon->GetComponent<kr::UiImage>()) img->color = GD::coin_color;

  if (pastCoin < maxCoin && pastCoin < sumCoin) {
    co_await kr::WaitSeconds(coinIntervalTime);
    // With pastCoin 1 and sumCoin 3, slots 1 and 2 light up in turn, each with the achievement
    // text of the same index.
    for (int i = pastCoin; i < sumCoin && i < maxCoin; ++i) {
      OutputAchieve(i);
      if (kr::Node* icon = CoinIcon(i))
        if (auto* img = icon->GetComponent<kr::UiImage>())
          kr::Tweens::ColorTo(img, GD::coin_color, coinTweenTime).SetTarget(icon);
      GD::SetSE(0, 2);
      co_await kr::WaitSeconds(coinTweenTime);
    }
  }

  // Texts beyond the last lit coin have no slot to go with, such as the hole in one lines when all
  // four coins are already lit.
  if (hasAchieve && achieveStrings.size() > static_cast<size_t>(sumCoin)) {
    for (int i = sumCoin; i < static_cast<int>(achieveStrings.size()); ++i) {
      // A text that was not shown costs no waiting time.
      if (!OutputAchieve(i)) continue;
      ResetTime();
      co_await Pause(waitTimeS);
    }
  }

  ResetTime();
  // A play that won a coin gets the longer pause before the total appears.
  if (pastCoin < sumCoin) co_await Pause(waitTimeL);
  else co_await Pause(waitTimeS);

  if (sumCoins) {
    if (auto* t = sumCoins->GetComponentInChildren<kr::Text>(true))
      t->text = "\u00d7 " + std::to_string(GD::coin_count + level + bonus) + " (+" + std::to_string(level + bonus) + ")";
    FadeIn(sumCoins.Get());
    MoveUp(sumCoins.Get());
  }
  ResetTime();
  co_await Pause(waitTimeS);

  // There is no wait between these calls, so the button cannot be pressed before the coins and the
  // result are set. AddCoin comes after the total was written, since that text adds level and
  // bonus to coin_count itself.
  ShowOkButton();
  AddCoin();
  SetResult();
  HoleLink::ReleaseOpen();
}

void GameSetPanel::ShowOkButton() {
  if (!okButton) return;
  kr::Node* n = okButton->GetNode();
  // OnOkButton switches this off, so it has to be switched on again for each showing.
  okButton->interactable = true;
  auto* img = n->GetComponent<kr::UiImage>();
  kr::Color start = fadeColor;
  if (img) {
    // The button keeps its own colour and fades in from transparent.
    start = img->color;
    // Only alpha is cleared, and the tween below then raises it to 1.
    start.a = 0;
    img->color = start;
  }
  n->SetActive(true);
  if (img) kr::Tweens::Fade(img, 1.0f, tweenTimeS).SetTarget(n);
  MoveUp(n);
}

// Adds one achievement line under the earlier ones, copying its layout and style from the first
// child of achieve. Returns true only when a line was really added, which Sequence uses to decide
// whether to wait.
bool GameSetPanel::OutputAchieve(int num) {
  LogOp("OutputAchieve");
  if (!hasAchieve || num < 0 || static_cast<size_t>(num) >= achieveStrings.size()) return false;
  // A text fills one entry for each coin, so four entries of "Eagle +4" show as a single line.
  if (num > 0 && achieveStrings[num] == achieveStrings[num - 1]) return false;
  if (!achieve || achieve->ChildCount() == 0) return false;
  kr::Node* templ = achieve->GetChild(0);
  auto* from = templ->GetComponent<kr::Text>();
  if (!from) return false;
  kr::Node* clone = achieve->CreateChild("Achieve" + std::to_string(clones));
  auto* fromRect = kr::RectTransform::Of(templ);
  auto* rect = kr::RectTransform::Of(clone);
  rect->anchorMin = fromRect->anchorMin;
  rect->anchorMax = fromRect->anchorMax;
  rect->pivot = fromRect->pivot;
  rect->sizeDelta = fromRect->sizeDelta;
  // The first line lies on the template's place; the third, with clones at 2, stands 124 lower.
  rect->anchoredPosition = fromRect->anchoredPosition - kr::Vec2(0, kAchieveSpacing * static_cast<float>(clones));
  ++clones;
  auto* text = clone->AddComponent<kr::Text>();
  text->text = achieveStrings[num];
  text->fontSize = 25;
  text->bold = from->bold;
  text->lineSpacing = from->lineSpacing;
  text->alignment = from->alignment;
  text->richText = from->richText;
  text->wrap = from->wrap;
  text->outline = from->outline;
  text->shadow = from->shadow;
  text->effectColor = from->effectColor;
  text->raycastTarget = false;
  text->color = from->color;
  // Starts transparent, because both the fade and the font size below follow alpha.
  text->color.a = 0;
  clone->SetActive(true);
  kr::Ref<kr::Text> ref(text);
  kr::Tweens::Fade(text, 1.0f, tweenTimeS).SetTarget(clone).OnUpdate([ref] {
    // The size grows from 25 to 50 with alpha and is cut to a whole number: alpha 0.5 gives 37.
    // The Ref covers a line that is destroyed during its fade.
    if (ref) ref->fontSize = static_cast<float>(static_cast<int>(25 + 25 * ref->color.a));
  });
  return true;
}

void GameSetPanel::OnOkButton() {
  LogOp("OnOkButton");
  // Switched off at once so that a second press cannot start another fade and open the next screen
  // twice.
  if (okButton) okButton->interactable = false;
  if (!canvasGroup) return;
  // The next step runs only after the fade, when the panel may no longer exist, so the callback
  // tests this Ref.
  kr::Ref<GameSetPanel> self(this);
  kr::Tweens::Fade(canvasGroup.Get(), 0.0f, 0.3f).SetTarget(GetNode()).OnComplete([self] {
    if (!self) return;
    if (self->holeNumber == 10) {
      // Hole 10 saves and leaves through a scene change; the other holes go on to the result
      // screen through HoleLink.
      GD::Save();
      GD::TransitionScene("Interstitial", true);
    } else {
      HoleLink::ResultOpen(GD::IsChampionship() ? self->holeNumber : 9);
    }
  });
}

// The notices of a hole in play ---------------------------------------------------------------------------------

void GameSetPanel::NoticeText(const std::string& text, float size) {
  if (!scoreText) return;
  scoreText->text = text;
  // These settings replace the look of the score, so each notice that closes itself calls
  // RestoreScoreText.
  scoreText->bold = false;
  scoreText->fontSize = size;
  scoreText->lineSpacing = 1.2f;
  TextMoveUp(scoreText.Get());
}

void GameSetPanel::RestoreScoreText() {
  if (!scoreText) return;
  scoreText->bold = true;
  scoreText->fontSize = 80;
  scoreText->lineSpacing = 1;
  // Undoes the upward move of the notice. Without this the text would climb 25 further with each
  // notice.
  kr::RectTransform::Of(scoreText->GetNode())->anchoredPosition = scoreTextStartPos;
}

void GameSetPanel::PondEnable() {
  if (PanelShowing()) return;
  LogOp("PondEnable");
  ImpassiveInit();
  ShowPanel();
  // Lets GiveUpEnable recognise that a pond notice may be showing and leave its request for later.
  pond = true;
  StartRoutine(PondNotice());
  HoleLink::FadeCover(true, tweenTimeL);
}

kr::Routine GameSetPanel::PondNotice() {
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 1.0f, tweenTimeL).SetTarget(GetNode());
  ResetTime();
  NoticeText("Hit it into the Pond !\n<size=100>Score + 1</size>", 85);
  co_await kr::WaitSeconds(1);
  // The ball is put back while the notice still covers the play, a second before the fade begins.
  HoleLink::PutBackWithPenalty();
  co_await kr::WaitSeconds(1);
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 0.0f, tweenTimeL).SetTarget(GetNode());
  // The look is restored only after the fade-out, so the change of size and place is not seen.
  co_await kr::WaitSeconds(tweenTimeL);
  RestoreScoreText();
  HidePanel();
  // GiveUpEnable refuses while the panel shows, so this must come after HidePanel. The cover then
  // stays up for the give-up notice instead of fading away between the two.
  if (giveUp) GiveUpEnable();
  else HoleLink::FadeCover(false, tweenTimeS);
}

void GameSetPanel::ResetEnable() {
  LogOp("ResetEnable");
  // A reset asked for while another notice or the result is showing is dropped, not queued.
  if (PanelShowing()) return;
  ImpassiveInit();
  ShowPanel();
  StartRoutine(ResetNotice());
  HoleLink::FadeCover(true, tweenTimeL);
}

kr::Routine GameSetPanel::ResetNotice() {
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 1.0f, tweenTimeL).SetTarget(GetNode());
  ResetTime();
  NoticeText("Reset a Hole...", 85);
  co_await kr::WaitSeconds(2);
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 0.0f, tweenTimeL).SetTarget(GetNode());
  co_await kr::WaitSeconds(tweenTimeL);
  RestoreScoreText();
  // The reset is ended only after the notice has faded, so it stays in force for the whole
  // showing.
  HoleLink::EndReset();
  HidePanel();
  HoleLink::FadeCover(false, tweenTimeS);
}

void GameSetPanel::GiveUpEnable() {
  LogOp("GiveUpEnable");
  if (PanelShowing()) {
    // With pond set, the request is kept here and PondNotice acts on it when it ends; otherwise a
    // call during a showing is dropped.
    if (pond) giveUp = true;
    return;
  }
  ImpassiveInit();
  ShowPanel();
  StartRoutine(GiveUpSequence());
  giveUp = true;
  HoleLink::FadeCover(true, tweenTimeL);
}

// Unlike the other notices, this one does not close itself: it ends with the OK button, and
// OnOkButton leads on from there.
kr::Routine GameSetPanel::GiveUpSequence() {
  if (canvasGroup) kr::Tweens::Fade(canvasGroup.Get(), 1.0f, tweenTimeL).SetTarget(GetNode());
  ResetTime();
  NoticeText("Give Up !", 100);
  co_await kr::WaitSeconds(tweenTimeL);
  co_await kr::WaitSeconds(1);
  bool offered = HoleLink::OpenRetry();
  co_await kr::NextFrame();
  if (offered) {
    // When a retry is offered, nothing is recorded until it is declined; without an offer the
    // give-up is recorded after one frame.
    auto declined = kr::WaitUntil([] { return HoleLink::RetryDeclined(); });
    co_await declined;
  }
  // Recorded before the button appears, so the result is stored by the time the player can leave.
  RecordGiveUp();
  ShowOkButton();
}

KR_REGISTER(GameSetPanel) {
  using P = GameSetPanel;
  // Scene references are registered as fields, while the values worked out at run time have no
  // setter and are there to be read.
  kr::RegisterClass<P>("GameSetPanel")
      .Field("panel", &P::panel)
      .Field("canvasGroup", &P::canvasGroup)
      .Field("modeObject", &P::modeObject)
      .Field("champCoins", &P::champCoins)
      .Field("freeCoins", &P::freeCoins)
      .Field("sumCoins", &P::sumCoins)
      .Field("holeText", &P::holeText)
      .Field("titleText", &P::titleText)
      .Field("scoreText", &P::scoreText)
      .Field("achieve", &P::achieve)
      .Field("okButton", &P::okButton)
      .Property<int>("holeNumber", [](P& p) { return p.holeNumber; }, nullptr)
      .Property<int>("courseNumber", [](P& p) { return p.courseNumber; }, nullptr)
      .Property<int>("par", [](P& p) { return p.par; }, nullptr)
      .Property<int>("score", [](P& p) { return p.score; }, nullptr)
      .Property<int>("diff", [](P& p) { return p.diff; }, nullptr)
      .Property<int>("bestScore", [](P& p) { return p.bestScore; }, nullptr)
      .Property<int>("bestLevel", [](P& p) { return p.bestLevel; }, nullptr)
      .Property<int>("level", [](P& p) { return p.level; }, nullptr)
      .Property<int>("bonus", [](P& p) { return p.bonus; }, nullptr)
      .Property<int>("maxCoin", [](P& p) { return p.maxCoin; }, nullptr)
      .Property<int>("pastCoin", [](P& p) { return p.pastCoin; }, nullptr)
      .Property<int>("sumCoin", [](P& p) { return p.sumCoin; }, nullptr)
      .Property<std::vector<std::string>>("achieveStrings", [](P& p) { return p.achieveStrings; }, nullptr)
      .Property<bool>("gameset", [](P& p) { return p.gameset; }, nullptr)
      .Property<bool>("shortCut", [](P& p) { return p.shortCut; }, nullptr)
      .Property<bool>("pond", [](P& p) { return p.pond; }, nullptr)
      .Property<bool>("giveUp", [](P& p) { return p.giveUp; }, nullptr)
      .Op("Enable", &P::Enable)
      .Op("Init", &P::Init)
      .Op("Open", &P::Open)
      .Op("PondEnable", &P::PondEnable)
      .Op("ResetEnable", &P::ResetEnable)
      .Op("GiveUpEnable", &P::GiveUpEnable)
      .Op("ResetTime", &P::ResetTime)
      .Op("ShortCut", &P::ShortCut)
      .Op("OnOkButton", &P::OnOkButton);
}
