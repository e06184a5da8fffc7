// What the hole's menu and its first-time routine call: the course table from the score view and the hole
// end, the release notice, and the tutorial, which waits for the opening flight and opens until it has been
// completed once in a hole.
#include "hole/HoleTestSupport.h"

#include "platform/prefs/Prefs.h"
#include "results/Result.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialOverlay.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

class HoleMenuCalls : public HoleFixture {};

TEST_F(HoleMenuCalls, TheScoreViewOpensTheTableOfThePlayModeOverADimmedHole) {
  struct Case {
    GlobalDatas::MyPlayMode mode;
    int hole;
  } cases[] = {{GlobalDatas::MyPlayMode::freeplay, 4}, {GlobalDatas::MyPlayMode::championship, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TearDown();
    SetUp();
    GlobalDatas::play_mode = c.mode;
    Load(FlatRoom("fairway"));
    Result* result = gc->resultCtrl.Get();
    ASSERT_NE(result, nullptr) << "every hole has its course table";
    EXPECT_FALSE(result->GetNode()->activeSelf());
    gc->holeNumber = c.hole;
    gc->ScoreView();
    Frames(2);
    EXPECT_TRUE(gc->allBlack->GetNode()->GetParent()->activeSelf()) << "the hole is dimmed behind the table";
    EXPECT_TRUE(result->GetNode()->activeSelf());
    bool champ = c.mode == GlobalDatas::MyPlayMode::championship;
    EXPECT_EQ(result->championship->activeSelf(), champ);
    EXPECT_EQ(result->freeplay->activeSelf(), !champ);
  }
}

TEST_F(HoleMenuCalls, TheTutorialOpensAfterTheFlightUntilItHasBeenCompletedOnce) {
  kr::Prefs::DeleteKey("Tutorialed");
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first hole" : "after the tutorial was completed");
    TearDown();
    SetUp();
    Build(FlatRoom("fairway"));
    // Where the boot puts it: beside the hole, not in it.
    kr::Node* root = kr::SceneManager::Get().GetPersistentScene().CreateNode("TutorialRoot");
    Tutorial* tutorial = BuildTutorialOverlay(root);
    ASSERT_NE(tutorial, nullptr);
    Frames(1);
    Seconds(5);
    EXPECT_FALSE(tutorial->GetNode()->activeSelf()) << "the tutorial waits for the opening flight";
    gc->FinishStartCut();
    Frames(2);
    if (visit == 1) {
      EXPECT_FALSE(tutorial->GetNode()->activeSelf()) << "completed once in a hole: not again";
      break;
    }
    EXPECT_TRUE(tutorial->GetNode()->activeSelf());
    EXPECT_EQ(gc->tutorial.Get(), tutorial) << "the hole found the tutorial of the persistent root";
    Seconds(1);
    EXPECT_NE(kr::Prefs::GetInt("Tutorialed", 0), 2);
    tutorial->stepCount = 51;  // its last page closed
    Frames(1);
    EXPECT_EQ(kr::Prefs::GetInt("Tutorialed", 0), 2);
  }
  kr::Prefs::DeleteKey("Tutorialed");
}

}  // namespace
