// The hole reaches the dialogs and the props through registered names. Stand-ins
// written from those classes' own interfaces show that every name the hole calls resolves once its class
// is registered, that the real flows of a hole reach them, and that a class which does not answer is
// reported once, by class and operation.
#include "hole/HoleTestSupport.h"

#include <algorithm>
#include <vector>

#include "dialogs/RetryController.h"
#include "hole/HoleCalls.h"
#include "hole/SceneCall.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "props/FallObject.h"
#include "props/MovableInterior.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

// Every stand-in writes what reached it here, in order.
std::vector<std::string> gCalls;

struct SurpriseStandIn : kr::Component {
  void SurpriseReset() { gCalls.push_back("SurpriseReset"); }
};
struct CrackStandIn : kr::Component {
  void ResetCrack() { gCalls.push_back("ResetCrack"); }
};
// A prop of an older make: it cannot clear cracks and its surprise reset takes an argument.
struct OldPropStandIn : kr::Component {
  void SurpriseReset(int) {}
};

// Registers the stand-ins under the names the hole calls. A real class of that name must not exist yet:
// once it does, the hole calls it directly and its rows and stand-in go.
void RegisterStandIns() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : {HoleClass::kSurpriseController, HoleClass::kCrackScreen})
    ASSERT_EQ(kr::Registry::Get().FindClass(name), nullptr)
        << name << " exists now: call it directly and take its rows out of kHoleCalls";
  kr::RegisterClass<SurpriseStandIn>(HoleClass::kSurpriseController)
      .Op("SurpriseReset", &SurpriseStandIn::SurpriseReset);
  kr::RegisterClass<CrackStandIn>(HoleClass::kCrackScreen).Op("ResetCrack", &CrackStandIn::ResetCrack);
  kr::RegisterClass<OldPropStandIn>("OldPropStandIn").Op("SurpriseReset", &OldPropStandIn::SurpriseReset);
}

class ErrorLog {
 public:
  ErrorLog() {
    token_ = kr::Log::Subscribe([this](const std::string& m, const std::string&, kr::LogType t) {
      if (t == kr::LogType::Error) errors.push_back(m);
    });
  }
  ~ErrorLog() { kr::Log::Unsubscribe(token_); }
  std::vector<std::string> errors;

 private:
  int token_;
};

class HoleCalls : public HoleFixture {
 protected:
  void SetUp() override {
    HoleFixture::SetUp();
    RegisterStandIns();
    gCalls.clear();
  }
};

}  // namespace

TEST_F(HoleCalls, EveryNameTheHoleCallsResolvesOnceItsClassIsRegistered) {
  for (const HoleCallName& call : kHoleCalls)
    EXPECT_EQ(SceneCall::Check(call), "") << call.className << "." << call.member;
}

TEST_F(HoleCalls, AResetAsksTheDialogAndPutsEveryPropBack) {
  ErrorLog log;
  Load(FlatRoom("fairway"));
  kr::Scene* scene = gc->GetNode()->GetScene();
  RetryController* dialog = gc->retryController.Get();
  ASSERT_NE(dialog, nullptr) << "every hole has its dialog";
  gc->surprise = scene->CreateNode("Surprise")->AddComponent<SurpriseStandIn>();
  // The props live in the room, below the flag's root; a prop on an inactive object is left alone.
  kr::Node* room = gc->holeFlag->GetRoot();
  kr::Node* chair = room->CreateChild("Chair");
  chair->SetPosition(kr::Vec3(10, 0, 10));
  chair->AddComponent<MovableInterior>();
  room->CreateChild("Screen")->AddComponent<CrackStandIn>();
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
  EXPECT_TRUE(gCalls.empty());
  dialog->OnRetryYes();
  Seconds(1.0f);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"SurpriseReset", "ResetCrack"}));
  EXPECT_EQ(chair->GetPosition(), kr::Vec3(10, 0, 10));
  EXPECT_EQ(vase->GetPosition(), kr::Vec3(-10, 5, 10));
  EXPECT_EQ(stored->GetPosition(), kr::Vec3(0, 40, 0)) << "an inactive prop is left where it is";
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

TEST(SceneCallChecks, AClassThatDoesNotAnswerIsReportedOnceByClassAndOperation) {
  RegisterStandIns();
  ErrorLog log;
  kr::Scene scene("calls");
  kr::Node* node = scene.CreateNode("OldProp");
  auto* old = node->AddComponent<OldPropStandIn>();

  struct Case {
    HoleCall call;
    std::vector<kr::Value> args;
    const char* says;
  } cases[] = {
      {HoleCall::ResetCrack, {}, "OldPropStandIn.ResetCrack does not exist"},
      {HoleCall::SurpriseReset, {}, "OldPropStandIn.SurpriseReset takes 1 arguments, not 0"},
  };
  for (const Case& c : cases) {
    log.errors.clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SceneCall::Invoke(old, c.call, c.args).kind, kr::Value::Kind::None);
    ASSERT_EQ(log.errors.size(), 1u) << c.says << ": reported once, however often it is called";
    EXPECT_NE(log.errors[0].find(c.says), std::string::npos) << log.errors[0];
  }

}

TEST(SceneCallChecks, ANameThatDoesNotResolveIsToldByClassAndMember) {
  RegisterStandIns();
  const HoleCallName cases[] = {
      {HoleCall::SurpriseReset, "NoSuchProp", "SurpriseReset", 0, false},
      {HoleCall::SurpriseReset, HoleClass::kSurpriseController, "SurpriseResets", 0, false},
      {HoleCall::SurpriseReset, HoleClass::kSurpriseController, "SurpriseReset", 1, false},
      {HoleCall::SurpriseReset, "RetryController", "resetConfirm", 1, true},
  };
  const char* says[] = {"NoSuchProp is not registered", "SurpriseController.SurpriseResets does not exist",
                        "SurpriseController.SurpriseReset takes 0 arguments, not 1",
                        "RetryController.resetConfirm does not exist"};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NE(SceneCall::Check(cases[i]).find(says[i]), std::string::npos)
      << SceneCall::Check(cases[i]);
}
