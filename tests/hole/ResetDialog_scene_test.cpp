// The reset button asks the hole's retry dialog and waits for its answer; only "Yes" starts the hole over.
#include "hole/HoleTestSupport.h"

#include "dialogs/RetryController.h"
#include "hole/SceneCall.h"
#include "platform/core/Registry.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

KR_REGISTER_DECLARE(ResetDialogDouble);

namespace {

struct ResetDialogDouble : kr::Component {
  bool resetConf = false;
  int opened = 0;
  int asked = 0;
  std::string answer;  // "" while undecided
  void Open() { opened++; }
  std::string GetReset() {
    asked++;
    return answer;
  }
};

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

KR_REGISTER(ResetDialogDouble) {
  kr::RegisterClass<ResetDialogDouble>("ResetDialogDouble")
      .Field("resetConf", &ResetDialogDouble::resetConf)
      .Op("Open", &ResetDialogDouble::Open)
      .Op("GetReset", &ResetDialogDouble::GetReset);
}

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

TEST(SceneCall, CallsByNameOnlyWhatTheTargetHas) {
  krRegister_ResetDialogDouble();
  kr::Scene scene("calls");
  auto* d = scene.CreateNode("Dialog")->AddComponent<ResetDialogDouble>();
  d->answer = "Yes";
  EXPECT_EQ(SceneCall::Invoke(d, "GetReset").s, "Yes");
  EXPECT_EQ(d->asked, 1);
  EXPECT_EQ(SceneCall::Invoke(d, "NoSuchOperation").kind, kr::Value::Kind::None);
  EXPECT_EQ(SceneCall::Invoke(d, "Open", {kr::Value::Int(1)}).kind, kr::Value::Kind::None) << "wrong arity";
  EXPECT_EQ(d->opened, 0);
  EXPECT_EQ(SceneCall::Invoke(nullptr, "Open").kind, kr::Value::Kind::None);
  EXPECT_TRUE(SceneCall::SetField(d, "resetConf", kr::Value::Bool(true)));
  EXPECT_TRUE(d->resetConf);
  EXPECT_FALSE(SceneCall::SetField(d, "noField", kr::Value::Bool(true)));
  EXPECT_EQ(SceneCall::Find(d->GetNode(), "ResetDialogDouble"), d);
  EXPECT_EQ(SceneCall::Find(d->GetNode(), "GameController"), nullptr);
  EXPECT_EQ(SceneCall::Find(d->GetNode(), "NoSuchClass"), nullptr);
  kr::Node* inner = d->GetNode()->CreateChild("Inner");
  auto* second = inner->AddComponent<ResetDialogDouble>();
  EXPECT_EQ(SceneCall::FindAllActive(d->GetNode(), "ResetDialogDouble").size(), 2u);
  inner->SetActive(false);
  auto active = SceneCall::FindAllActive(d->GetNode(), "ResetDialogDouble");
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active[0], second);
}
