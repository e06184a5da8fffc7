// Covered scene changes: the one-at-a-time guard, the timing of fades and loads, and plain loads.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "flow/Transition.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/UiImage.h"
#include "state/GlobalDatas.h"

namespace kr::test {
namespace {

// Runs a callback in its next Update, so a test can act from inside a frame as game code does.
class CallInUpdate : public Component {
 public:
  // Runs once; setting it again before the next Update replaces the waiting callback.
  std::function<void()> fn;
  void Update() override {
    // The callback is taken out of fn before it runs, so it cannot repeat, and it may itself set
    // fn for the following frame.
    if (fn) std::exchange(fn, nullptr)();
  }
};

// How often each scene was built. It outlives a single test, so SetUp clears it; a scene never
// built reads as 0.
std::map<std::string, int>& Builds() {
  static std::map<std::string, int> builds;
  return builds;
}

class TransitionTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, so the scenes registered below and the Transition made from them
    // belong to a fresh engine.
    Engine::Get().Reset();
    GlobalDatas::ResetForTests();
    Builds().clear();
    for (const char* name : {"SceneA", "SceneB", "SceneC"})
      SceneManager::Get().RegisterScene(name, [name](Scene& s) {
        Builds()[name]++;
        s.CreateNode(std::string(name) + "Root");
      });
    SceneManager::Get().RegisterScene("TransitionRoot", [](Scene& s) {
      Node* rootNode = s.CreateNode("Root");
      Node* coverNode = rootNode->CreateChild("Cover");
      auto* coverImage = coverNode->AddComponent<UiImage>();
      coverImage->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
      // The cover starts transparent and inactive, so a test that finds it shown knows a request
      // raised it.
      coverNode->SetActive(false);
      rootNode->AddComponent<Transition>()->panel = coverImage;
      rootNode->AddComponent<CallInUpdate>();
    });
    ASSERT_TRUE(SceneManager::Get().LoadScene("TransitionRoot"));
    root = SceneManager::Get().GetActiveScene()->Find("Root");
    // Keeps the root through the scene changes under test; without this the pointers cached below
    // would be lost at the first load.
    SceneManager::Get().DontDestroyOnLoad(root);
    transition = root->GetComponent<Transition>();
    cover = transition->panel.Get();
    ASSERT_EQ(Transition::In.Get(), transition);
  }
  void TearDown() override { Engine::Get().Reset(); }

  void Frames(int n) {
    // Every frame count in these tests rests on this step: 0.3 s is 18 frames, 0.9 s is 54 and 1 s
    // is 60.
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  // The frame (counted from now) at the end of which `done` first holds; -1 if not within `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 200) {
    // A frame runs before the first check, so a condition that already holds gives 1 and not 0.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (done()) return i;
    }
    return -1;
  }
  void InNextUpdate(std::function<void()> fn) { root->GetComponent<CallInUpdate>()->fn = std::move(fn); }
  std::string Active() const { return SceneManager::Get().GetActiveSceneName(); }
  bool CoverShown() const { return cover->GetNode()->activeSelf(); }

  Node* root = nullptr;
  Transition* transition = nullptr;
  UiImage* cover = nullptr;
};

TEST_F(TransitionTest, QuickLoadStartsAfterNineTenthsOfASecondAndFadesAround) {
  // The second argument chooses a plain load: false asks for the cover, true goes without it.
  GlobalDatas::TransitionScene("SceneA", false);
  EXPECT_EQ(transition->loadingScene, "SceneA");
  EXPECT_TRUE(CoverShown());

  // 9 frames are 0.15 s, half of the 0.3 s fade-in.
  Frames(9);
  float halfway = cover->color.a;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  Frames(11);  // 20 frames: the 0.3 s fade-in is over long before the load
  EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
  EXPECT_FALSE(SceneManager::Get().IsLoading());

  // 0.9 s at 1/60 s a frame: the load is asked for in frame 54 and arrives at the end of frame 55.
  int asked = 20 + FramesUntil([] { return SceneManager::Get().IsLoading(); });
  EXPECT_EQ(asked, 54);
  EXPECT_EQ(Builds()["SceneA"], 0);
  Frames(1);
  EXPECT_EQ(Active(), "SceneA");
  EXPECT_EQ(Builds()["SceneA"], 1);
  // The guard is free as soon as the scene arrives, while the cover is still fading, so a new
  // request can be taken during the fade-out.
  EXPECT_EQ(transition->loadingScene, "");
  EXPECT_TRUE(CoverShown());
  EXPECT_TRUE(transition->isPlaying());

  int hidden = FramesUntil([this] { return !CoverShown(); });
  EXPECT_GE(hidden, 17);  // a 0.3 s fade-out
  EXPECT_LE(hidden, 19);
  EXPECT_FLOAT_EQ(cover->color.a, 0.0f);
  EXPECT_FALSE(transition->isPlaying());
}

TEST_F(TransitionTest, SecondRequestInTheSameFrameIsDropped) {
  // Both requests fall inside one Update, so the guard has to be set by the first call itself and
  // not by a routine that runs later.
  InNextUpdate([] {
    GlobalDatas::TransitionScene("SceneA", false);
    GlobalDatas::TransitionScene("SceneB", false);
  });
  Frames(1);
  EXPECT_EQ(transition->loadingScene, "SceneA");
  Frames(80);
  EXPECT_EQ(Active(), "SceneA");
  EXPECT_EQ(Builds()["SceneA"], 1);
  EXPECT_EQ(Builds()["SceneB"], 0);
  EXPECT_EQ(transition->loadingScene, "");
}

TEST_F(TransitionTest, RequestDuringTheFadeOutIsAcceptedAndRaisesTheCoverAgain) {
  GlobalDatas::TransitionScene("SceneA", false);
  ASSERT_NE(FramesUntil([this] { return Active() == "SceneA"; }), -1);
  Frames(6);
  ASSERT_TRUE(transition->isPlaying());
  float low = cover->color.a;
  ASSERT_LT(low, 1.0f);

  GlobalDatas::TransitionScene("SceneB", false);
  EXPECT_EQ(transition->loadingScene, "SceneB");
  // The cover stays up through the whole wait, although the old fade-out would have ended by now.
  for (int i = 0; i < 54; ++i) {
    Frames(1);
    ASSERT_TRUE(CoverShown()) << "frame " << i + 1;
  }
  EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
  Frames(1);
  EXPECT_EQ(Active(), "SceneB");
}

TEST_F(TransitionTest, PlainLoadsAreNeverBlockedAndShowNoCover) {
  GlobalDatas::TransitionScene("SceneA", false);
  Frames(10);
  GlobalDatas::TransitionScene("SceneB", true);
  EXPECT_EQ(FramesUntil([this] { return Active() == "SceneB"; }), 1);
  EXPECT_EQ(transition->loadingScene, "SceneA");  // the covered load carries on
  // The covered load arrives 55 frames after its request; 10 frames plus the one for SceneB have
  // passed, which leaves 44.
  EXPECT_EQ(FramesUntil([this] { return Active() == "SceneA"; }), 55 - 11);

  // Without the service every request is plain.
  Node::Destroy(root);
  // The reference reads as empty once the node is destroyed, so the request below goes plain
  // although it asks for a cover. The cached root, transition and cover must not be used from here
  // on.
  EXPECT_FALSE(Transition::In);
  GlobalDatas::TransitionScene("SceneC", false);
  EXPECT_EQ(FramesUntil([this] { return Active() == "SceneC"; }), 1);
}

TEST_F(TransitionTest, PlainLoadThatReplacesTheCoveredOneDoesNotLeaveTheGuardStuck) {
  GlobalDatas::TransitionScene("SceneA", false);
  // Stops in the one frame where SceneA has been asked for but has not arrived, so the plain load
  // can take its place.
  ASSERT_EQ(FramesUntil([] { return SceneManager::Get().IsLoading(); }), 54);
  GlobalDatas::TransitionScene("SceneB", true);  // replaces the load under way
  Frames(1);
  EXPECT_EQ(Active(), "SceneB");
  EXPECT_EQ(Builds()["SceneA"], 0);
  // Gives the routine that waits for SceneA time to notice that its load is gone and to free the
  // guard.
  Frames(2);
  EXPECT_EQ(transition->loadingScene, "");
  EXPECT_NE(FramesUntil([this] { return !CoverShown(); }), -1);
  GlobalDatas::TransitionScene("SceneC", false);
  EXPECT_EQ(transition->loadingScene, "SceneC");
}

TEST_F(TransitionTest, OnlyAnAcceptedRequestResetsTheTimeScale) {
  Time::SetTimeScale(0.5f);
  GlobalDatas::TransitionScene("SceneA", false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // SceneA still holds the guard, so the SceneB request is dropped and must leave this scale
  // alone.
  Time::SetTimeScale(0.25f);
  GlobalDatas::TransitionScene("SceneB", false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
  // A plain load does go ahead, but it leaves even a stopped clock as it is.
  Time::SetTimeScale(0.0f);
  GlobalDatas::TransitionScene("SceneC", true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(TransitionTest, SlowLoadWaitsASecondThenHidesABlackCoverAtOnce) {
  GlobalDatas::TransitionScene("SceneA", false);
  ASSERT_NE(FramesUntil([this] { return !CoverShown(); }), -1);
  // Kept for comparison: if the tween still has this core after the slow load, no new fade was
  // started.
  auto lastFadeOut = transition->tween.Core();

  // A transparent colour other than black, so the black, opaque result below must have been set by
  // the load.
  cover->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
  transition->LoadScene("SceneB");
  EXPECT_EQ(FramesUntil([] { return SceneManager::Get().IsLoading(); }), 60);
  Frames(1);
  EXPECT_EQ(Active(), "SceneB");
  EXPECT_FALSE(CoverShown());
  EXPECT_EQ(cover->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(transition->tween.Core(), lastFadeOut);
  EXPECT_EQ(transition->loadingScene, "");
}

TEST_F(TransitionTest, PauseHoldsTheFadeOutAndUnpauseRestartsItFromTheTop) {
  GlobalDatas::TransitionScene("SceneA", false);
  ASSERT_NE(FramesUntil([this] { return Active() == "SceneA"; }), -1);
  Frames(5);
  // Pauses 5 frames into the 18 of the fade. The 30 frames that follow exceed the 13 left, so a
  // fade still running would have hidden the cover.
  transition->Pause(true);
  EXPECT_FALSE(transition->isPlaying());
  float held = cover->color.a;
  ASSERT_LT(held, 1.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(cover->color.a, held);
  EXPECT_TRUE(CoverShown());

  transition->Pause(false);
  EXPECT_TRUE(transition->isPlaying());
  // The fade does not resume from the held value; it returns to full cover and takes its whole 18
  // frames again.
  EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
  int hidden = FramesUntil([this] { return !CoverShown(); });
  EXPECT_GE(hidden, 17);
  EXPECT_LE(hidden, 19);
}

TEST_F(TransitionTest, UnknownSceneLiftsTheCoverInsteadOfHangingTheGuard) {
  GlobalDatas::TransitionScene("NoSuchScene", false);
  // The load can never arrive, so the guard has to be freed by its failure; otherwise the SceneA
  // request below would be dropped.
  EXPECT_NE(FramesUntil([this] { return transition->loadingScene.empty(); }), -1);
  EXPECT_NE(FramesUntil([this] { return !CoverShown(); }), -1);
  GlobalDatas::TransitionScene("SceneA", false);
  EXPECT_NE(FramesUntil([this] { return Active() == "SceneA"; }), -1);
}

// An inactive node runs no routines, so the covered load never starts; its guard must not stay set.
TEST_F(TransitionTest, ARequestWhoseRoutineCannotStartFreesTheGuard) {
  // Both covered ways of loading go through the same steps, each under its own name in the trace.
  const std::pair<const char*, std::function<void(const std::string&)>> requests[] = {
      {"quick", [this](const std::string& scene) { transition->SimpleLoadScene(scene); }},
      {"slow", [this](const std::string& scene) { transition->LoadScene(scene); }},
  };
  for (auto& [what, request] : requests) {
    SCOPED_TRACE(what);
    root->SetActive(false);
    request("SceneB");
    EXPECT_EQ(transition->loadingScene, "");
    root->SetActive(true);
    // Reads the cover's own active flag, which the root's state does not change, so a cover raised
    // by the failed request would show here.
    EXPECT_FALSE(CoverShown());
    request("SceneC");
    EXPECT_EQ(transition->loadingScene, "SceneC");
    // In the second round SceneC is already active from the first, so the empty guard is what
    // tells that this load has finished.
    EXPECT_NE(FramesUntil([this] { return Active() == "SceneC" && transition->loadingScene.empty(); }), -1);
    EXPECT_NE(FramesUntil([this] { return !CoverShown(); }), -1);
    Frames(30);
  }
}

}  // namespace
}  // namespace kr::test
