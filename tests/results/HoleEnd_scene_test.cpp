// The hole's end in a real hole scene: the hand-over from the cup, the coin total, where OK and the course
// table's taps lead, the table's rows, and the give-up waiting for the retry answer.
#include <algorithm>

#include "dialogs/RetryController.h"
#include "hole/HoleTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "results/GameSetPanel.h"
#include "results/Result.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using GD = GlobalDatas;

namespace {

// Play has to run before any other helper, because it loads the scene and fills panel and result.
// A second Play in one test loads again, so node pointers taken from the earlier scene must be
// fetched anew.
class HoleEnd : public HoleFixture {
 protected:
  void SetUp() override {
    HoleFixture::SetUp();
    // Where a tap that leaves the hole goes; an empty stand-in, so the test sees it arrive there and the
    // real scene does not send it on.
    realInterstitial = kr::SceneManager::Get().BuilderOf("Interstitial");
    kr::SceneManager::Get().RegisterScene("Interstitial", [](kr::Scene&) {});
  }
  void TearDown() override {
    // Nothing is put back when SetUp found no builder to keep.
    if (realInterstitial) kr::SceneManager::Get().RegisterScene("Interstitial", realInterstitial);
    HoleFixture::TearDown();
  }
  kr::SceneManager::Builder realInterstitial;
  // The mode, course and hole are globals and are set before Load, so they are in place while the
  // scene is built.
  void Play(GD::MyPlayMode mode, int course, int hole) {
    GD::play_mode = mode;
    GD::select_course_number = course;
    GD::select_hole_number = hole;
    Load(FlatRoom("fairway"));
    panel = gc->gameSetPanel->GetComponent<GameSetPanel>();
    // The cast gives null if the controller is not a Result, and the assert below then reports it.
    result = dynamic_cast<Result*>(gc->resultCtrl.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(result, nullptr);
  }
  bool OkShown() const { return panel->okButton->GetNode()->activeSelf(); }
  // Steps one frame at a time and stops on the frame OK appears. The limit is in seconds at 60
  // frames each, so the default 12 allows 720 frames before the assert fails.
  void UntilOk(float limit = 12) {
    for (int i = 0; i < static_cast<int>(limit * 60) && !OkShown(); ++i) Frames(1);
    ASSERT_TRUE(OkShown());
  }
  void PressOk() {
    panel->okButton->onClick.Invoke();
    Seconds(0.35f);
  }
  // A missing row, node or text gives "<no cell>", so an expected "" passes only for a cell that
  // exists and is empty.
  static std::string Cell(kr::Node* list, const std::string& row, const char* cell) {
    kr::Node* r = list->Find(row);
    kr::Node* c = r ? r->FindDeep(cell) : nullptr;
    return c && c->GetComponent<kr::Text>() ? c->GetComponent<kr::Text>()->text : "<no cell>";
  }
  // Counts the icons whose color equals the coin color exactly. The row and its LevelLayout must
  // exist, and every child needs a UiImage, as none of them is checked for null.
  static int Lit(kr::Node* list, int hole) {
    kr::Node* icons = list->Find("Hole" + std::to_string(hole))->FindDeep("LevelLayout");
    int lit = 0;
    for (kr::Node* icon : icons->GetChildren())
      if (icon->GetComponent<kr::UiImage>()->color == GD::coin_color) ++lit;
    return lit;
  }
  std::string Active() const { return kr::SceneManager::Get().GetActiveSceneName(); }

  GameSetPanel* panel = nullptr;
  Result* result = nullptr;
};

}  // namespace

TEST_F(HoleEnd, TheCupHandsTheStrokesToThePanelThreeSecondsLater) {
  Play(GD::MyPlayMode::freeplay, 1, 2);
  gc->score = 5;
  gc->GameSet();
  Seconds(2.8f);
  EXPECT_FALSE(panel->gameset);
  EXPECT_FALSE(panel->panel->activeSelf());
  // 2.8 s and 0.4 s put the two sets of checks on either side of the three seconds.
  Seconds(0.4f);
  EXPECT_TRUE(panel->gameset);
  EXPECT_TRUE(panel->panel->activeSelf());
  EXPECT_EQ(panel->score, 5);
  // Five strokes on a par 3 hole.
  EXPECT_EQ(panel->diff, 2);
  // Water under the ball after that is no pond penalty.
  panel->PondEnable();
  EXPECT_FALSE(panel->pond);
}

TEST_F(HoleEnd, TheCoinTotalIsCountedBeforeTheCoinsAreAwarded) {
  // With 10 coins at the start on a par 3 hole, par earns 2, a hole in one 7, and three over still
  // 1. The label shows the new total with the gain in brackets.
  struct Case {
    int strokes;
    const char* total;
    int wallet;
  } cases[] = {{3, "\u00d7 12 (+2)", 12}, {1, "\u00d7 17 (+7)", 17}, {6, "\u00d7 11 (+1)", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strokes);
    // Both resets are needed in each round: the first case leaves 12 coins and a recorded result,
    // which the next one would otherwise start from.
    GD::coin_count = 10;
    GD::freeplay_results = GD::HoleResults(1);
    Play(GD::MyPlayMode::freeplay, 1, 1);
    panel->Enable(c.strokes);
    UntilOk();
    // If the label were worked out after the award, the gain would count twice and the first case
    // would read 14.
    EXPECT_EQ(panel->sumCoins->GetComponentInChildren<kr::Text>()->text, c.total);
    EXPECT_EQ(GD::coin_count, c.wallet);
  }
}

TEST_F(HoleEnd, OkOpensTheCourseTableOrAfterTheLuxuryHoleSavesAndLeaves) {
  Play(GD::MyPlayMode::freeplay, 1, 3);
  // Enabling the panel directly skips the wait after the cup.
  panel->Enable(3);
  UntilOk();
  PressOk();
  EXPECT_TRUE(result->GetNode()->activeSelf());
  EXPECT_TRUE(result->freeplay->activeSelf());
  EXPECT_EQ(Cell(result->freeplayList.Get(), "Hole3", "ScoreText"), "3");
  // Par is filled in even for a hole that has not been played.
  EXPECT_EQ(Cell(result->freeplayList.Get(), "Hole9", "ParText"), "4");
  EXPECT_TRUE(result->Eff()) << "the row of the hole just played lights up";

  Play(GD::MyPlayMode::championship, 1, 4);
  panel->Enable(2);
  UntilOk();
  PressOk();
  EXPECT_TRUE(result->championship->activeSelf());
  EXPECT_EQ(Cell(result->championshipList.Get(), "Hole4", "ScoreText"), "2");
  EXPECT_EQ(Cell(result->championshipList.Get(), "Hole5", "ScoreText"), "") << "only the holes played so far";

  // A value left from an earlier run would satisfy the check for a non-empty save below.
  kr::Prefs::DeleteKey("HoleTen");
  Play(GD::MyPlayMode::freeplay, 1, 10);
  panel->Enable(10);
  UntilOk();
  PressOk();
  Frames(2);
  EXPECT_EQ(Active(), "Interstitial");
  EXPECT_NE(kr::Prefs::GetString("HoleTen", ""), "");
  EXPECT_EQ(GD::hole_ten_result.score, 10);
}

TEST_F(HoleEnd, TheChampionshipTableShowsThisChampionshipAndTheBetterCoinCount) {
  GD::select_course_number = 1;
  GD::championship_results = GD::HoleResults(1);
  // A row reads hole, par, strokes, difference to par, coins.
  GD::championship_results[0] = {1, 3, 3, 0, 2};
  GD::championship_results[1] = {2, 3, 5, 2, 0};
  GD::championship_results[5] = {6, 4, 4, 0, 1};
  Play(GD::MyPlayMode::championship, 1, 3);
  GD::current_results[0] = {1, 3, 4, 1, 1};
  GD::current_results[1] = {2, 3, 2, -1, 1};
  GD::current_results[2] = {3, 3, 3, 0, 0};
  // The first argument is the last hole to fill in, so rows 1 to 3 get scores and row 4 stays
  // empty.
  result->Open(3, false);
  kr::Node* list = result->championshipList.Get();
  const char* scores[] = {"4", "2", "3"};
  const char* diffs[] = {"+1", "-1", "\u00b10"};
  for (int hole = 1; hole <= 3; ++hole) {
    EXPECT_EQ(Cell(list, "Hole" + std::to_string(hole), "ScoreText"), scores[hole - 1]);
    EXPECT_EQ(Cell(list, "Hole" + std::to_string(hole), "DiffText"), diffs[hole - 1]);
  }
  for (int hole = 1; hole <= 9; ++hole)
    EXPECT_EQ(Cell(list, "Hole" + std::to_string(hole), "ParText"), std::to_string(GD::course_one_hole_par[hole - 1]));
  EXPECT_EQ(Cell(list, "Hole4", "ScoreText"), "");
  EXPECT_EQ(Lit(list, 1), 2) << "the best's two coins beat this championship's one";
  EXPECT_EQ(Lit(list, 2), 1) << "this championship's coin beats the best's none";
  EXPECT_EQ(Lit(list, 6), 1);
  EXPECT_EQ(Lit(list, 7), 0);
  // Par covers all nine holes, while strokes and difference add up only the three played: 4 + 2 +
  // 3 = 9 and 1 - 1 + 0 = 0.
  EXPECT_EQ(Cell(list, "Total", "ParText"), "30");
  EXPECT_EQ(Cell(list, "Total", "ScoreText"), "9");
  EXPECT_EQ(Cell(list, "Total", "DiffText"), "\u00b10");
  // The share comes from the bests as they stood before the merge: 2 + 0 + 1 = 3, and 3 / 18
  // rounds to 17%. After the merge hole 2 would add one more coin and give 22%.
  EXPECT_EQ(Cell(list, "Total", "LevelText"), "17%") << "3 coins of 18 in the bests";
  // Merged hole by hole: hole 1 played worse keeps its best, hole 2 played better replaces it.
  EXPECT_EQ(GD::championship_results[0].score, 3);
  EXPECT_EQ(GD::championship_results[0].level, 2);
  EXPECT_EQ(GD::championship_results[1].score, 2);
  // Hole 3 had no best yet; its stored score of 0 means unplayed and must not count as a lower,
  // better score.
  EXPECT_EQ(GD::championship_results[2].score, 3);
}

TEST_F(HoleEnd, TheFreePlayTableLeavesUnplayedHolesAndAnIncompleteTotalEmpty) {
  GD::freeplay_results = GD::HoleResults(1);
  for (int i = 0; i < 9; ++i) GD::freeplay_results[i] = {i + 1, GD::course_one_hole_par[i], 4, 4 - GD::course_one_hole_par[i], 1};
  // Zero strokes mark hole 7 as unplayed.
  GD::freeplay_results[6] = {7, 3, 0, 0, 0};
  Play(GD::MyPlayMode::freeplay, 1, 1);
  result->Open(9, true);
  kr::Node* list = result->freeplayList.Get();
  EXPECT_EQ(Cell(list, "Hole7", "ScoreText"), "");
  EXPECT_EQ(Cell(list, "Hole7", "DiffText"), "");
  EXPECT_EQ(Cell(list, "Hole5", "DiffText"), "\u00b10");
  EXPECT_EQ(Cell(list, "Hole1", "DiffText"), "+1");
  EXPECT_EQ(Lit(list, 1), 1);
  EXPECT_EQ(Cell(list, "Total", "ScoreText"), "");
  EXPECT_EQ(Cell(list, "Total", "DiffText"), "");
  // The share is shown even when the total is incomplete. Eight holes with one coin each make 8 of
  // 36 here, twice the championship's 18.
  EXPECT_EQ(Cell(list, "Total", "LevelText"), "22%");

  // Every hole played: the total's difference is a plain number.
  GD::freeplay_results[6] = {7, 3, 3, 0, 0};
  result->Open(9, true);
  // Eight holes of 4 strokes and one of 3 make 35, which is 5 over the course par of 30.
  EXPECT_EQ(Cell(list, "Total", "ScoreText"), "35");
  EXPECT_EQ(Cell(list, "Total", "DiffText"), "5");
}

TEST_F(HoleEnd, TapsWaitAndThenMoveToTheNextChampionshipHoleOrBackToTheHole) {
  struct Case {
    int hole;
    bool highlight;
    int next;
  } cases[] = {{4, true, 5}, {9, false, 10}};
  // Hole 4 leads to 5 with its row lit; hole 9 leads on to hole 10 with no row lit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hole);
    Play(GD::MyPlayMode::championship, 1, c.hole);
    GD::current_results[c.hole - 1] = {c.hole, 3, 3, 0, 0};
    result->Open(c.hole, false);
    EXPECT_EQ(result->Eff(), c.highlight);
    result->Tap();
    Seconds(1.1f);
    result->Tap();
    EXPECT_EQ(GD::select_hole_number, c.hole) << "no tap during the fade and the second after it";
    // Now 1.6 s after opening, so the same tap is accepted.
    Seconds(0.5f);
    result->Tap();
    Frames(2);
    EXPECT_EQ(GD::select_hole_number, c.next);
    EXPECT_EQ(Active(), "Interstitial");
  }

  // From the menu at championship hole 1: no rows, no merge, and the tap returns to the hole.
  GD::championship_results = GD::HoleResults(1);
  Play(GD::MyPlayMode::championship, 1, 1);
  // The dimming is switched on by hand, so the later check proves that the tap clears it.
  gc->allBlack->GetNode()->GetParent()->SetActive(true);
  result->Open(0, true);
  EXPECT_FALSE(result->Eff());
  Seconds(1.4f);
  result->Tap();
  Seconds(0.5f);
  EXPECT_FALSE(result->GetNode()->activeSelf());
  EXPECT_FALSE(gc->allBlack->GetNode()->GetParent()->activeSelf()) << "the dimming is cleared";
  EXPECT_EQ(Active(), "HoleTest");
  EXPECT_EQ(GD::select_hole_number, 1);
  // A merge of the empty current hole would have shown up here.
  EXPECT_EQ(GD::championship_results[0].score, 0);
}

TEST_F(HoleEnd, AGiveUpWaitsForTheRetryAnswerBeforeItRecords) {
  GD::freeplay_results = GD::HoleResults(1);
  Play(GD::MyPlayMode::freeplay, 1, 1);
  RetryController* offer = gc->retryController.Get();
  ASSERT_NE(offer, nullptr) << "every hole has its dialog";
  ASSERT_TRUE(UntilRest());
  gc->score = 12;
  gc->ScoreCheck();
  // Still closed at 1.2 s; by 1.75 s the wait and the 0.3 s opening are both over.
  Seconds(1.2f);
  EXPECT_FALSE(offer->opened);
  Seconds(0.2f + 0.35f);  // its window takes 0.3 s to open
  EXPECT_TRUE(offer->opened) << "the offer opens after the notice and a second";
  // Over the notice, or the player would see only the notice and could not answer.
  const kr::Canvas* noticeCanvas = nullptr;
  // Climbs from the panel itself to the nearest canvas, since the sorting order compared below
  // belongs to the canvas.
  for (kr::Node* n = panel->GetNode(); n && !noticeCanvas; n = n->GetParent()) noticeCanvas = n->GetComponent<kr::Canvas>();
  ASSERT_NE(noticeCanvas, nullptr);
  ASSERT_TRUE(offer->canvas);
  EXPECT_GT(offer->canvas->sortingOrder, noticeCanvas->sortingOrder);
  Seconds(3);
  EXPECT_FALSE(OkShown());
  EXPECT_EQ(GD::freeplay_results[0].score, 0) << "accepting would play the hole again: nothing is recorded yet";
  // Declining ends the wait: OK shows and the 12 strokes are recorded within two frames.
  offer->OnRetryNo();
  Frames(2);
  EXPECT_TRUE(OkShown());
  EXPECT_EQ(GD::freeplay_results[0].score, 12);
}
