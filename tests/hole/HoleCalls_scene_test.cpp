// The hole reaches the hole-end panel, the dialogs and the props through registered names. Stand-ins
// written from those classes' own interfaces show that every name the hole calls resolves once its class
// is registered, that the real flows of a hole reach them, and that a class which does not answer is
// reported once, by class and operation.
#include "hole/HoleTestSupport.h"

#include <algorithm>
#include <vector>

#include "hole/HoleCalls.h"
#include "hole/SceneCall.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiImage.h"

using holetest::FlatRoom;
using holetest::HoleFixture;

namespace {

// Every stand-in writes what reached it here, in order.
std::vector<std::string> gCalls;

// Enable writes the score into its log entry, so a test can check the value passed as well as the
// call: a score of 5 is logged as "Enable 5".
struct PanelStandIn : kr::Component {
  void PondEnable() { gCalls.push_back("PondEnable"); }
  void GiveUpEnable() { gCalls.push_back("GiveUpEnable"); }
  void ResetEnable() { gCalls.push_back("ResetEnable"); }
  void Enable(int score) { gCalls.push_back("Enable " + std::to_string(score)); }
};
// The answer starts empty, which stands for a dialog nobody has answered yet. A test sets it to
// "Yes" to let the waiting reset go on. Open is logged but GetReset is not, so asking for the
// answer again and again leaves the log short enough to compare whole.
struct RetryStandIn : kr::Component {
  bool resetConf = false;
  std::string answer;
  void Open() { gCalls.push_back("Open"); }
  std::string GetReset() { return answer; }
};
struct SurpriseStandIn : kr::Component {
  void SurpriseReset() { gCalls.push_back("SurpriseReset"); }
};
struct MovableStandIn : kr::Component {
  void ResetTransform() { gCalls.push_back("ResetTransform"); }
};
struct CrackStandIn : kr::Component {
  void ResetCrack() { gCalls.push_back("ResetCrack"); }
};
struct FallStandIn : kr::Component {
  void ResetFall() { gCalls.push_back("ResetFall"); }
};
// The suffix tells the two ways of opening the table apart: (9, true) is logged as "Result 9 menu"
// and (4, false) as "Result 4".
struct ResultStandIn : kr::Component {
  void Open(int target, bool menu) { gCalls.push_back("Result " + std::to_string(target) + (menu ? " menu" : "")); }
};
struct ReleaseStandIn : kr::Component {
  void PanelOpen(bool reopen) { gCalls.push_back(std::string("Release ") + (reopen ? "reopen" : "first")); }
};
// A test sets complete by hand to play the moment the tutorial ends. IsComplete isn't logged, so
// it can be asked without changing the list of calls.
struct TutorialStandIn : kr::Component {
  bool complete = false;
  void Open() { gCalls.push_back("Tutorial"); }
  bool IsComplete() { return complete; }
};
// A panel of an older make: it has no pond notice and its hole-end takes no score.
struct OldPanelStandIn : kr::Component {
  // The bodies are empty because only the shape of this class matters: the test that uses it reads
  // the error log, not gCalls.
  void GiveUpEnable() {}
  void Enable() {}
};

// Registers the stand-ins under the names the hole calls. A real class of that name must not exist yet:
// once it does, the hole calls it directly and its rows and stand-in go.
void RegisterStandIns() {
  static bool done = false;
  if (done) return;
  done = true;
  // This has to run before the registrations below, since afterwards every one of these names
  // would be found. A failed ASSERT leaves only this function, so the calling test still goes on.
  for (const char* name : {HoleClass::kGameSetPanel, HoleClass::kRetryController, HoleClass::kSurpriseController,
                           HoleClass::kMovableInterior, HoleClass::kCrackScreen, HoleClass::kFallObject,
                           HoleClass::kResult, HoleClass::kReleasePanel, HoleClass::kTutorial})
    ASSERT_EQ(kr::Registry::Get().FindClass(name), nullptr)
        << name << " exists now: call it directly and take its rows out of kHoleCalls";
  kr::RegisterClass<PanelStandIn>(HoleClass::kGameSetPanel)
      .Op("PondEnable", &PanelStandIn::PondEnable)
      .Op("GiveUpEnable", &PanelStandIn::GiveUpEnable)
      .Op("ResetEnable", &PanelStandIn::ResetEnable)
      .Op("Enable", &PanelStandIn::Enable);
  kr::RegisterClass<RetryStandIn>(HoleClass::kRetryController)
      .Field("resetConf", &RetryStandIn::resetConf)
      .Op("Open", &RetryStandIn::Open)
      .Op("GetReset", &RetryStandIn::GetReset);
  kr::RegisterClass<SurpriseStandIn>(HoleClass::kSurpriseController)
      .Op("SurpriseReset", &SurpriseStandIn::SurpriseReset);
  kr::RegisterClass<MovableStandIn>(HoleClass::kMovableInterior).Op("ResetTransform", &MovableStandIn::ResetTransform);
  kr::RegisterClass<CrackStandIn>(HoleClass::kCrackScreen).Op("ResetCrack", &CrackStandIn::ResetCrack);
  kr::RegisterClass<FallStandIn>(HoleClass::kFallObject).Op("ResetFall", &FallStandIn::ResetFall);
  kr::RegisterClass<ResultStandIn>(HoleClass::kResult).Op("Open", &ResultStandIn::Open);
  kr::RegisterClass<ReleaseStandIn>(HoleClass::kReleasePanel).Op("PanelOpen", &ReleaseStandIn::PanelOpen);
  kr::RegisterClass<TutorialStandIn>(HoleClass::kTutorial)
      .Field("complete", &TutorialStandIn::complete)
      .Op("Open", &TutorialStandIn::Open)
      .Op("IsComplete", &TutorialStandIn::IsComplete);
  kr::RegisterClass<OldPanelStandIn>("OldPanelStandIn")
      .Op("GiveUpEnable", &OldPanelStandIn::GiveUpEnable)
      .Op("Enable", &OldPanelStandIn::Enable);
}

// Collects error messages for as long as it lives. Declare it before the hole is loaded, so that
// errors from the loading count too. Other log types are dropped, so a plain message or a warning
// doesn't upset a test that expects an empty list.
class ErrorLog {
 public:
  ErrorLog() {
    token_ = kr::Log::Subscribe([this](const std::string& m, const std::string&, kr::LogType t) {
      if (t == kr::LogType::Error) errors.push_back(m);
    });
  }
  // The subscribed callback holds this object's address, so it must be taken off before the object
  // goes.
  ~ErrorLog() { kr::Log::Unsubscribe(token_); }
  std::vector<std::string> errors;

 private:
  int token_;
};

class HoleCalls : public HoleFixture {
 protected:
  // The log is a global shared by all tests, so it is emptied after the base set-up and each test
  // starts from nothing.
  void SetUp() override {
    HoleFixture::SetUp();
    RegisterStandIns();
    gCalls.clear();
  }
  // Call it after the hole is built, because it needs gc and its scene. The hole gets the node,
  // while the component is returned to the caller.
  PanelStandIn* AddPanel() {
    kr::Node* node = gc->GetNode()->GetScene()->CreateNode("GameSetPanel");
    gc->gameSetPanel = node;
    return node->AddComponent<PanelStandIn>();
  }
};

}  // namespace

TEST_F(HoleCalls, EveryNameTheHoleCallsResolvesOnceItsClassIsRegistered) {
  // Check gives an empty text for a name that resolves and otherwise says what is wrong, so a
  // failure here prints the reason along with the class and member.
  for (const HoleCallName& call : kHoleCalls)
    EXPECT_EQ(SceneCall::Check(call), "") << call.className << "." << call.member;
}

TEST_F(HoleCalls, ThePondTheGiveUpAndTheHoleOutReachThePanel) {
  ErrorLog log;
  Load(FlatRoom("water"));
  AddPanel();
  Frames(2);
  ASSERT_FALSE(gCalls.empty());
  EXPECT_TRUE(std::all_of(gCalls.begin(), gCalls.end(), [](auto& c) { return c == "PondEnable"; }))
      << "a ball in the water asks for the pond notice at every step";

  // No frame runs between this clearing and the comparison, so the pond notices that come with
  // each step can't mix into the list.
  gCalls.clear();
  gc->score = gc->scoreLimit;
  gc->ScoreCheck();
  EXPECT_EQ(gCalls, std::vector<std::string>{"GiveUpEnable"});

  gc->score = 5;
  gc->GameSet();
  // Counts just the entry it looks for, since frames run from here on and the ball in the water
  // may add pond notices to the same log.
  auto holeEnds = [] { return std::count(gCalls.begin(), gCalls.end(), "Enable 5"); };
  // The two waits stand on either side of the 3 s mark: nothing at 2.8 s, exactly one call at 3.2
  // s.
  Seconds(2.8f);
  EXPECT_EQ(holeEnds(), 0) << "the panel takes over 3 s after the ball reached the cup";
  Seconds(0.4f);
  EXPECT_EQ(holeEnds(), 1) << "with the final stroke count";
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

TEST_F(HoleCalls, AResetAsksTheDialogAndPutsEveryPropBack) {
  ErrorLog log;
  Load(FlatRoom("fairway"));
  AddPanel();
  kr::Scene* scene = gc->GetNode()->GetScene();
  auto* dialog = scene->CreateNode("Retry")->AddComponent<RetryStandIn>();
  gc->retryController = dialog;
  gc->surprise = scene->CreateNode("Surprise")->AddComponent<SurpriseStandIn>();
  // The props live in the room, below the flag's root; a prop on an inactive object is left alone.
  kr::Node* room = gc->holeFlag->GetRoot();
  room->CreateChild("Chair")->AddComponent<MovableStandIn>();
  room->CreateChild("Screen")->AddComponent<CrackStandIn>();
  room->CreateChild("Vase")->AddComponent<FallStandIn>();
  kr::Node* stored = room->CreateChild("Stored");
  stored->AddComponent<FallStandIn>();
  stored->SetActive(false);

  // With the answer still empty the reset must wait: after three frames the dialog has been opened
  // once and no prop has been touched.
  gc->Reset(true);
  Frames(3);
  EXPECT_TRUE(dialog->resetConf);
  EXPECT_EQ(gCalls, std::vector<std::string>{"Open"});
  dialog->answer = "Yes";
  Frames(2);
  // The comparison fixes the order as well as the calls. There is one ResetFall although two such
  // props exist, because the stored one is inactive.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Open", "ResetEnable", "SurpriseReset", "ResetTransform", "ResetCrack",
                                              "ResetFall"}));
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

// The number passed from the menu depends on the play mode. In championship it is the hole before
// the current one, so hole 4 gives 3 and hole 1 gives 0; the free play case gives 9 at hole 4. The
// hole end passes its own number unchanged and without the menu flag.
TEST_F(HoleCalls, TheScoreViewAndTheHoleEndOpenTheTableAndTheReleaseNotice) {
  ErrorLog log;
  struct Case {
    GlobalDatas::MyPlayMode mode;
    int hole;
    const char* menuCall;
  } cases[] = {{GlobalDatas::MyPlayMode::freeplay, 4, "Result 9 menu"},
               {GlobalDatas::MyPlayMode::championship, 4, "Result 3 menu"},
               {GlobalDatas::MyPlayMode::championship, 1, "Result 0 menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuCall);
    // Run by hand so that each case gets a fresh hole and an empty log; the framework does this
    // only once per test.
    TearDown();
    SetUp();
    Load(FlatRoom("fairway"));
    kr::Scene* scene = gc->GetNode()->GetScene();
    gc->resultCtrl = scene->CreateNode("Result")->AddComponent<ResultStandIn>();
    gc->releasePanel = scene->CreateNode("ReleasePanel")->AddComponent<ReleaseStandIn>();
    GlobalDatas::play_mode = c.mode;
    gc->holeNumber = c.hole;
    gc->ScoreView();
    EXPECT_TRUE(gc->allBlack->GetNode()->GetParent()->activeSelf()) << "the hole is dimmed behind the table";
    gc->ResultOpen(c.hole);
    gc->ReleaseOpen();
    EXPECT_EQ(gCalls, (std::vector<std::string>{c.menuCall, "Result " + std::to_string(c.hole), "Release first"}));
  }
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

TEST_F(HoleCalls, TheTutorialOpensAfterTheFlightUntilItHasBeenCompletedOnce) {
  kr::Prefs::DeleteKey("Tutorialed");
  // Both visits share the stored "Tutorialed" value. The first one ends by storing 2, and that
  // alone must keep the tutorial shut on the second.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "first hole" : "after the tutorial was completed");
    TearDown();
    SetUp();
    gCalls.clear();
    // Build is used instead of Load so that the tutorial can be put in place before the hole runs
    // its first frame.
    Build(FlatRoom("fairway"));
    auto* tutorial = gc->GetNode()->GetScene()->CreateNode("Tutorial")->AddComponent<TutorialStandIn>();
    gc->tutorial = tutorial;
    Frames(1);
    Seconds(5);
    EXPECT_EQ(gCalls, std::vector<std::string>{}) << "the tutorial waits for the opening flight";
    gc->FinishStartCut();
    Frames(2);
    if (visit == 1) {
      EXPECT_EQ(gCalls, std::vector<std::string>{});
      break;
    }
    EXPECT_EQ(gCalls, std::vector<std::string>{"Tutorial"});
    Seconds(1);
    EXPECT_NE(kr::Prefs::GetInt("Tutorialed", 0), 2);
    // Nobody tells the hole about this: it has to notice by itself within the next frame and store
    // the 2.
    tutorial->complete = true;
    Frames(1);
    EXPECT_EQ(kr::Prefs::GetInt("Tutorialed", 0), 2);
  }
  kr::Prefs::DeleteKey("Tutorialed");
}

TEST(SceneCallChecks, AClassThatDoesNotAnswerIsReportedOnceByClassAndOperation) {
  RegisterStandIns();
  ErrorLog log;
  kr::Scene scene("calls");
  kr::Node* node = scene.CreateNode("OldPanel");
  auto* old = node->AddComponent<OldPanelStandIn>();

  struct Case {
    HoleCall call;
    std::vector<kr::Value> args;
    const char* says;
  } cases[] = {
      {HoleCall::PondEnable, {}, "OldPanelStandIn.PondEnable does not exist"},
      {HoleCall::Enable, {kr::Value::Int(3)}, "OldPanelStandIn.Enable takes 0 arguments, not 1"},
  };
  for (const Case& c : cases) {
    log.errors.clear();
    // A call that can't be made returns an empty value instead of stopping the caller. Three tries
    // with one error show that the repeats stay silent.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SceneCall::Invoke(old, c.call, c.args).kind, kr::Value::Kind::None);
    ASSERT_EQ(log.errors.size(), 1u) << c.says << ": reported once, however often it is called";
    EXPECT_NE(log.errors[0].find(c.says), std::string::npos) << log.errors[0];
  }

  // A value of the wrong kind is a wrong argument too.
  log.errors.clear();
  auto* retry = node->AddComponent<RetryStandIn>();
  // The field is a bool and the value a string, so both tries must be refused, yet only the first
  // is logged.
  EXPECT_FALSE(SceneCall::SetField(retry, HoleCall::ResetConf, kr::Value::String("yes")));
  EXPECT_FALSE(SceneCall::SetField(retry, HoleCall::ResetConf, kr::Value::String("yes")));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("RetryController.resetConf"), std::string::npos) << log.errors[0];
}

TEST(SceneCallChecks, ANameThatDoesNotResolveIsToldByClassAndMember) {
  RegisterStandIns();
  // Each row has one mistake: an unknown class, a misspelt operation, a wrong argument count and a
  // misspelt field. The expected texts below are matched to the rows by index, so keep both lists
  // in the same order.
  const HoleCallName cases[] = {
      {HoleCall::PondEnable, "NoSuchPanel", "PondEnable", 0, false},
      {HoleCall::PondEnable, HoleClass::kGameSetPanel, "PondEnabled", 0, false},
      {HoleCall::Enable, HoleClass::kGameSetPanel, "Enable", 0, false},
      {HoleCall::ResetConf, HoleClass::kRetryController, "resetConfirm", 1, true},
  };
  const char* says[] = {"NoSuchPanel is not registered", "GameSetPanel.PondEnabled does not exist",
                        "GameSetPanel.Enable takes 1 arguments, not 0", "RetryController.resetConfirm does not exist"};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NE(SceneCall::Check(cases[i]).find(says[i]), std::string::npos)
      << SceneCall::Check(cases[i]);
}
