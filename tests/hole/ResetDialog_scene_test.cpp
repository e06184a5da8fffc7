// The reset button asks the hole's retry dialog and waits for its answer; only "Yes" starts the hole over.
// The dialog here is a test double that answers through the same operation names.
#include "hole/HoleTestSupport.h"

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
  ResetDialogDouble* AddDialog() {
    krRegister_ResetDialogDouble();
    auto* d = gc->GetNode()->GetScene()->CreateNode("RetryDialog")->AddComponent<ResetDialogDouble>();
    gc->retryController = d;
    return d;
  }
  // A stroke and a turned camera, so a reset has something to undo.
  void PlayAStroke() {
    ReadyToShoot();
    PullStick().SetHeldReading(0.4f, -0.5f);
    Frames(20);
    PullStick().Release();
    Frames(3);
    ASSERT_TRUE(UntilRest());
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
  ResetDialogDouble* dialog = AddDialog();
  Vec3 pos = BallPos();
  gc->Reset(true);
  EXPECT_TRUE(dialog->resetConf);
  EXPECT_EQ(dialog->opened, 1);
  Frames(10);
  EXPECT_GE(dialog->asked, 9) << "asked every frame while undecided";
  dialog->answer = "No";
  Frames(2);
  int asked = dialog->asked;
  Frames(5);
  EXPECT_EQ(dialog->asked, asked) << "the routine ended with the answer";
  EXPECT_EQ(gc->score, 1);
  EXPECT_FALSE(gc->reseting);
  EXPECT_NEAR(glm::distance(BallPos(), pos), 0.0f, 1e-3f);
}

TEST_F(ResetDialog, YesPutsTheBallOnTheTeeWithNoStrokes) {
  Load(FlatRoom("fairway"));
  float bias = gc->transposer->headingBias;
  PlayAStroke();
  ASSERT_NE(gc->transposer->headingBias, bias);
  ResetDialogDouble* dialog = AddDialog();
  gc->Reset(true);
  Frames(3);
  EXPECT_EQ(gc->score, 1) << "nothing before the answer";
  dialog->answer = "Yes";
  Frames(2);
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
