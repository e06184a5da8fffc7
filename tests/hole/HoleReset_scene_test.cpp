// A reset asked for by the player: the dialog confirms it, then the props of the room are put back,
// and a prop on an inactive object is left alone.
#include "hole/HoleTestSupport.h"

#include <string>
#include <vector>

#include "dialogs/RetryController.h"
#include "platform/core/Log.h"
#include "props/FallObject.h"
#include "props/MovableInterior.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

class HoleReset : public HoleFixture {};

TEST_F(HoleReset, AResetAsksTheDialogAndPutsEveryPropBack) {
  std::vector<std::string> errors;
  int token = kr::Log::Subscribe([&](const std::string& m, const std::string&, kr::LogType t) {
    if (t == kr::LogType::Error) errors.push_back(m);
  });
  Load(FlatRoom("fairway"));
  RetryController* dialog = gc->retryController.Get();
  ASSERT_NE(dialog, nullptr) << "every hole has its dialog";
  // The props live in the room, below the flag's root.
  kr::Node* room = gc->holeFlag->GetRoot();
  kr::Node* chair = room->CreateChild("Chair");
  chair->SetPosition(kr::Vec3(10, 0, 10));
  chair->AddComponent<MovableInterior>();
  kr::Node* vase = room->CreateChild("Vase");
  vase->SetPosition(kr::Vec3(-10, 5, 10));
  vase->AddComponent<FallObject>();
  kr::Node* stored = room->CreateChild("Stored");
  stored->SetPosition(kr::Vec3(20, 5, 10));
  stored->AddComponent<FallObject>();
  Frames(1);  // they take their places at their start
  stored->SetActive(false);
  for (kr::Node* n : {chair, vase, stored}) n->SetPosition(kr::Vec3(0, 40, 0));

  gc->Reset(true);
  Seconds(0.4f);
  EXPECT_TRUE(dialog->resetConf);
  EXPECT_TRUE(dialog->opened);
  EXPECT_EQ(chair->GetPosition(), kr::Vec3(0, 40, 0)) << "nothing moves before the answer";
  dialog->OnRetryYes();
  Seconds(1.0f);
  EXPECT_EQ(chair->GetPosition(), kr::Vec3(10, 0, 10));
  EXPECT_EQ(vase->GetPosition(), kr::Vec3(-10, 5, 10));
  EXPECT_EQ(stored->GetPosition(), kr::Vec3(0, 40, 0)) << "an inactive prop is left where it is";
  EXPECT_EQ(errors, std::vector<std::string>{});
  kr::Log::Unsubscribe(token);
}

}  // namespace
