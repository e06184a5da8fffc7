// Loading scenes by name: sync, async with completion, the persistent root, unknown names.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

using namespace kr;

namespace {
// Scenes are registered by name with a function that fills them, and each test loads them and
// looks at which nodes live on. Outside a frame a plain load switches at once, while an async
// load, or a plain one asked for during a frame, waits for the end of a frame. The fixture resets
// the engine and registers the two scenes again before each test.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    auto& sm = SceneManager::Get();
    sm.RegisterScene("A", [](Scene& s) { s.CreateNode("inA"); });
    sm.RegisterScene("B", [](Scene& s) { s.CreateNode("inB"); });
  }
  void TearDown() override { Engine::Get().Reset(); }
};
}  // namespace

TEST_F(SceneManagerTest, SyncLoadReplacesTheSceneButKeepsThePersistentRoot) {
  auto& sm = SceneManager::Get();
  Node* keep = sm.GetPersistentScene().CreateNode("root");
  Ref<Node> keepRef(keep);
  sm.LoadScene("A");
  Ref<Node> a(sm.GetActiveScene()->Find("inA"));
  EXPECT_EQ(sm.GetActiveSceneName(), "A");
  sm.LoadScene("B");
  EXPECT_EQ(sm.GetActiveSceneName(), "B");
  // The nodes of the old scene are freed by the load itself, with no frame in between.
  EXPECT_FALSE(a.Alive());
  EXPECT_TRUE(keepRef.Alive());
  // The persistent scene counts as loaded, next to B.
  EXPECT_EQ(sm.GetLoadedScenes().size(), 2u);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesAtTheEndOfTheNextFrameAndCallsBack) {
  auto& sm = SceneManager::Get();
  sm.LoadScene("A");
  int calls = 0;
  std::string seenInCallback;
  sm.LoadSceneAsync("B", [&] {
    calls++;
    seenInCallback = sm.GetActiveSceneName();
  });
  EXPECT_EQ(sm.GetActiveSceneName(), "A");
  Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(calls, 1);
  // The callback runs after the switch, so it already sees the new scene.
  EXPECT_EQ(seenInCallback, "B");
  Engine::Get().Frame(1.0 / 60);
  // A second frame shows that the callback is not called again.
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneManagerTest, UnknownSceneLogsItsNameAndChangesNothing) {
  auto& sm = SceneManager::Get();
  sm.LoadScene("A");
  std::string logged;
  // Each error overwrites the last, so the text checked below comes from the async call. The
  // listener refers to locals and must be unsubscribed before they go.
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) logged = m;
  });
  EXPECT_FALSE(sm.LoadScene("Nowhere"));
  EXPECT_FALSE(sm.LoadSceneAsync("Nowhere2"));
  // Had the refused async load been queued anyway, this frame would carry it out.
  Engine::Get().Frame(1.0 / 60);
  Log::Unsubscribe(token);
  EXPECT_NE(logged.find("Nowhere2"), std::string::npos);
  EXPECT_EQ(sm.GetActiveSceneName(), "A");
  EXPECT_NE(sm.GetActiveScene()->Find("inA"), nullptr);
}

TEST_F(SceneManagerTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
  struct Loader : Component {
    void Update() override {
      if (!done) SceneManager::Get().LoadScene("B");
      done = true;
      sceneDuringUpdate = SceneManager::Get().GetActiveSceneName();
    }
    bool done = false;
    std::string sceneDuringUpdate;
  };
  auto& sm = SceneManager::Get();
  // The loader lives in the persistent scene, so it survives the switch and can be read
  // afterwards.
  auto* l = sm.GetPersistentScene().CreateNode("loader")->AddComponent<Loader>();
  sm.LoadScene("A");
  Engine::Get().Frame(1.0 / 60);
  // The rest of the Update that asked for the load still sees the old scene.
  EXPECT_EQ(l->sceneDuringUpdate, "A");
  EXPECT_EQ(sm.GetActiveSceneName(), "B");
}
