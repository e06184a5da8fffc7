// The reset button asks the hole's retry dialog and waits for its answer; only "Yes" starts the hole over.
#include "hole/HoleTestSupport.h"

#include "dialogs/RetryController.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

namespace {

class ResetDialog : public HoleFixture {
 protected:
  // A stroke and a turned camera, so a reset has something to undo.
  void PlayAStroke() {
    ReadyToShoot();
    PullStick().SetHeldReading(0.4f, -0.5f);
    Frames(20);
    PullStick().Release();
    Frames(3);
    ASSERT_TRUE(UntilRest());
  }
  // Asks as the reset button does and waits for the window to take answers.
  RetryController* Ask() {
    RetryController* dialog = gc->retryController.Get();
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return nullptr;
    gc->Reset(true);
    Seconds(0.35f);
    EXPECT_TRUE(dialog->opened);
    return dialog;
  }
};

}  // namespace

TEST_F(ResetDialog, NoLeavesTheHoleAsItWas) {
  Load(FlatRoom("fairway"));
  PlayAStroke();
  Vec3 pos = BallPos();
  int diamonds = GlobalDatas::diamond_count;
  RetryController* dialog = Ask();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->resetConf);
  EXPECT_EQ(dialog->GetReset(), "") << "undecided while the question is open";
  dialog->OnRetryNo();
  EXPECT_EQ(dialog->GetReset(), "No");
  Seconds(1);
  EXPECT_FALSE(dialog->GetNode()->activeSelf()) << "the dialog closes";
  EXPECT_EQ(gc->score, 1);
  EXPECT_FALSE(gc->reseting);
  EXPECT_EQ(GlobalDatas::diamond_count, diamonds);
  EXPECT_NEAR(glm::distance(BallPos(), pos), 0.0f, 1e-3f);
}

TEST_F(ResetDialog, YesPaysADiamondAndPutsTheBallOnTheTeeWithNoStrokes) {
  Load(FlatRoom("fairway"));
  float bias = gc->transposer->headingBias;
  PlayAStroke();
  ASSERT_NE(gc->transposer->headingBias, bias);
  int diamonds = GlobalDatas::diamond_count;
  RetryController* dialog = Ask();
  ASSERT_NE(dialog, nullptr);
  dialog->OnRetryYes();
  dialog->OnRetryNo();  // a second answer is ignored
  Frames(3);
  EXPECT_EQ(gc->score, 1) << "nothing before the payment has played";
  EXPECT_EQ(GlobalDatas::diamond_count, diamonds - 1);
  Seconds(1);
  EXPECT_TRUE(gc->reseting);
  EXPECT_EQ(gc->score, 0);
  EXPECT_EQ(gc->transposer->headingBias, bias);
  EXPECT_EQ(AngleSlider().GetValue(), 40.0f);
  ASSERT_TRUE(UntilRest());
  EXPECT_NEAR(glm::distance(BallPos(), Vec3(0, 0.5f, 0)), 0.0f, 0.05f);
}
