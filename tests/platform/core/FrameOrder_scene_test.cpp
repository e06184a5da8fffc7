// The engine calls its phases in the documented order, and lifecycle callbacks at the right moments.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

using namespace kr;

namespace {
// Engine hooks and component callbacks append labels to one shared list, and the tests compare
// that list with an exact sequence, so both a wrong order and an extra call fail. Before each test
// the fixture resets the engine, empties the list and adds one hook each for input, physics and
// render. Tests empty the list again between steps to look at a single stretch of calls. The other
// tests count fixed steps against game time and use Refs to see when a destroyed object is gone.
std::vector<std::string> trace;

class Recorder : public Component {
 public:
  std::string id = "r";
  void Awake() override { trace.push_back(id + ".Awake"); }
  void OnEnable() override { trace.push_back(id + ".OnEnable"); }
  void Start() override {
    trace.push_back(id + ".Start");
    StartRoutine(Frames());
    StartRoutine(Ends());
  }
  void FixedUpdate() override { trace.push_back(id + ".FixedUpdate"); }
  void Update() override { trace.push_back(id + ".Update"); }
  void LateUpdate() override { trace.push_back(id + ".LateUpdate"); }
  void OnDisable() override { trace.push_back(id + ".OnDisable"); }
  void OnDestroy() override { trace.push_back(id + ".OnDestroy"); }
  Routine Frames() {
    while (true) {
      // The wait comes before the push, so starting the routine inside Start adds nothing to the
      // trace by itself.
      co_await NextFrame();
      trace.push_back(id + ".routine");
    }
  }
  Routine Ends() {
    while (true) {
      co_await EndOfFrame();
      trace.push_back(id + ".endOfFrame");
    }
  }
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    trace.clear();
    Engine& e = Engine::Get();
    // TearDown removes by index, so this order must stay input, physics, render.
    tokens = {e.hooks.input.Add([] { trace.push_back("input"); }),
              e.hooks.physicsStep.Add([](float) { trace.push_back("physics"); }),
              e.hooks.render.Add([] { trace.push_back("render"); })};
  }
  void TearDown() override {
    Engine& e = Engine::Get();
    e.hooks.input.Remove(tokens[0]);
    e.hooks.physicsStep.Remove(tokens[1]);
    e.hooks.render.Remove(tokens[2]);
    // Tests that add no step hook leave this at 0, a token that is never given out, so the call
    // removes nothing. Where one was added, its callable holds a reference to a local of the
    // finished test and must go before another frame runs.
    e.hooks.physicsStep.Remove(stepToken);
    Engine::Get().Reset();
  }
  std::array<int, 3> tokens{};
  int stepToken = 0;
};
}  // namespace

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  SceneManager::Get().RegisterScene("OrderScene", [](Scene& s) {
    Node* n = s.CreateNode("n");
    n->AddComponent<Recorder>();
    Node* probe = s.CreateNode("tweened");
    // The setter ignores its value and only records that it was called, which gives one entry per
    // frame.
    Tweens::To<float>([] { return 0.0f; }, [](const float&) { trace.push_back("tween"); }, 1.0f, 10.0f, probe);
  });
  SceneManager::Get().LoadScene("OrderScene");
  // Awake and OnEnable run during the load itself, while Start waits for the first frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  trace.clear();
  // 1/50 s frames give exactly one fixed step of 0.02 s each.
  Engine::Get().Frame(0.02);
  Engine::Get().Frame(0.02);
  // Start runs ahead of the first input phase. The routine it starts waits for the next frame, so
  // "r.routine" is only in the second row, between Update and the tween; the end-of-frame wait is
  // already met in the first.
  std::vector<std::string> expected = {
      "r.Start", "input", "r.FixedUpdate", "physics", "r.Update", "tween", "r.LateUpdate", "render", "r.endOfFrame",
      "input", "r.FixedUpdate", "physics", "r.Update", "r.routine", "tween", "r.LateUpdate", "render", "r.endOfFrame"};
  EXPECT_EQ(trace, expected);
}

TEST_F(FrameOrder, FixedStepsFollowGameTimeNotFrames) {
  int steps = 0;
  stepToken = Engine::Get().hooks.physicsStep.Add([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    steps++;
  });
  for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(steps, 50);  // one second of 1/60 frames
  Time::SetTimeScale(0.5f);
  steps = 0;
  for (int i = 0; i < 60; ++i) Engine::Get().Frame(1.0 / 60.0);
  // Half speed makes 60 frames worth 0.5 s of game time: 0.5 / 0.02 = 25 steps. The step length
  // stays 0.02, only the number of steps drops.
  EXPECT_EQ(steps, 25);
  Time::SetTimeScale(1.0f);
}

TEST_F(FrameOrder, DeactivationAndDestroyCallbacks) {
  Scene& s = SceneManager::Get().GetPersistentScene();
  Node* parent = s.CreateNode("parent");
  Node* child = parent->CreateChild("child");
  auto* rec = child->AddComponent<Recorder>();
  // Awake and OnEnable were already recorded under the id "r"; the clear after the frame drops
  // them together with Start.
  rec->id = "c";
  Engine::Get().Frame(0.02);
  trace.clear();
  parent->SetActive(false);
  // No frame has run in between: switching the parent off reaches the child's component at once.
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable"}));
  Engine::Get().Frame(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "input", "physics", "render"}))
      << "an inactive node gets no callbacks, only the hooks run";
  trace.clear();
  parent->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnEnable"}));
  Ref<Recorder> ref(rec);
  EXPECT_TRUE(ref.Alive());
  trace.clear();
  Node::Destroy(parent);
  // Outside a frame, Destroy takes effect before it returns, unlike in the next test.
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(FrameOrder, DestroyInsideAFrameFreesAtItsEnd) {
  struct Killer : Component {
    Node* victim = nullptr;
    void Update() override {
      Node::Destroy(victim);
      // The victim is used right after its Destroy, which relies on destruction inside a frame
      // waiting until that frame ends.
      stillThere = victim->GetComponent<Recorder>() != nullptr;
    }
    bool stillThere = false;
  };
  Scene& s = SceneManager::Get().GetPersistentScene();
  Node* victim = s.CreateNode("victim");
  Ref<Recorder> rec(victim->AddComponent<Recorder>());
  auto* k = s.CreateNode("killer")->AddComponent<Killer>();
  k->victim = victim;
  Engine::Get().Frame(0.02);
  EXPECT_FALSE(rec.Alive());
  Ref<Killer> kref(k);
  EXPECT_TRUE(kref.Alive());
}
