// Routine timing: first step at once, seconds on game time, conditions, nesting, and their end with the node.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

using namespace kr;

namespace {
// Runs coroutines on a component and checks in which frame each step happens. Host's routines
// write a label and the current frame number into marks, and RoutineTest puts a Host on a node of
// the persistent scene and steps the engine at a fixed 1/60 s. StartRoutine runs a routine up to
// its first wait, and later steps come only with Frames, so the number of marks tells how far each
// routine got.
struct Host : Component {
  std::vector<std::pair<std::string, int64_t>> marks;  // label, frame
  bool flag = false;
  void Mark(const std::string& s) { marks.emplace_back(s, Time::frameCount()); }
  Routine Seconds(float s) {
    Mark("begin");
    co_await WaitSeconds(s);
    Mark("after");
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  Routine Child() {
    Mark("child-begin");
    co_await NextFrame();
    Mark("child-end");
  }
  Routine Parent() {
    Mark("parent-begin");
    co_await Child();
    Mark("parent-end");
  }
  // The pointer is held both by the coroutine's parameter and by the lambda, so its use count
  // shows whether both have been let go.
  Routine UntilShared(std::shared_ptr<bool> p) {
    WaitAwaiter until = WaitUntil([p] { return *p; });
    co_await until;
    Mark("shared");
  }
  // Has no end of its own and waits before its first mark, so starting it leaves no mark and each
  // frame adds one.
  Routine Forever() {
    while (true) {
      co_await NextFrame();
      Mark("tick");
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first makes the frame count start afresh, so the first frame stepped is frame 1.
    Engine::Get().Reset();
    node = SceneManager::Get().GetPersistentScene().CreateNode("host");
    host = node->AddComponent<Host>();
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  Node* node = nullptr;
  Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndSecondsCountGameTime) {
  Frames(1);  // frame 1
  host->StartRoutine(host->Seconds(0.9f));
  ASSERT_EQ(host->marks.size(), 1u);
  EXPECT_EQ(host->marks[0].second, 1);
  Frames(60);
  ASSERT_EQ(host->marks.size(), 2u);
  // 0.9 s at 1/60 s a frame: the first frame whose game time reaches the deadline, 54 frames later.
  EXPECT_EQ(host->marks[1].second, 1 + 54);
}

TEST_F(RoutineTest, TimeScaleStretchesWaits) {
  Time::SetTimeScale(0.5f);
  host->StartRoutine(host->Seconds(0.5f));
  // Half a second of game time at half speed takes 60 frames: 59 fall short, and 61 are past it.
  Frames(59);
  EXPECT_EQ(host->marks.size(), 1u);
  Frames(2);
  EXPECT_EQ(host->marks.size(), 2u);
  // The scale is global, so it is put back for whatever runs next.
  Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrame) {
  host->StartRoutine(host->Until());
  Frames(3);
  EXPECT_TRUE(host->marks.empty());
  host->flag = true;
  Frames(1);
  ASSERT_EQ(host->marks.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineResumesAfterIt) {
  Frames(1);
  host->StartRoutine(host->Parent());
  std::vector<std::string> labels;
  for (auto& m : host->marks) labels.push_back(m.first);
  EXPECT_EQ(labels, (std::vector<std::string>{"parent-begin", "child-begin"}));
  // The child's end and the parent's next step fall in the same frame; awaiting a routine costs no
  // extra one.
  Frames(1);
  labels.clear();
  for (auto& m : host->marks) labels.push_back(m.first);
  EXPECT_EQ(labels, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
  EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenTheNodeIsDeactivatedOrDestroyed) {
  host->StartRoutine(host->Forever());
  Frames(2);
  EXPECT_EQ(host->marks.size(), 2u);
  node->SetActive(false);
  Frames(2);
  node->SetActive(true);
  Frames(2);
  EXPECT_EQ(host->marks.size(), 2u) << "a deactivated node's routines are gone for good";
  host->StartRoutine(host->Forever());
  Frames(1);
  EXPECT_EQ(host->marks.size(), 3u);
  Node::Destroy(node);
  Frames(2);
  EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
  uint64_t a = host->StartRoutine(host->Forever());
  host->StartRoutine(host->Forever());
  Frames(1);
  EXPECT_EQ(host->marks.size(), 2u);
  host->StopRoutine(a);
  Frames(1);
  // Two marks from the first frame and one from the routine still running.
  EXPECT_EQ(host->marks.size(), 3u);
}

TEST_F(RoutineTest, ThousandsOfRoutinesDoNotOverflowTheStack) {
  // Each of these holds a nested child, so one frame has to finish 2000 children and resume as
  // many parents.
  for (int i = 0; i < 2000; ++i) host->StartRoutine(host->Parent());
  Frames(2);
  EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilWithACapturingLambdaReleasesItsCaptureOnce) {
  // The named-awaiter form that keeps g++ 12 from destroying the capture twice.
  auto p = std::make_shared<bool>(false);
  host->StartRoutine(host->UntilShared(p));
  Frames(2);
  *p = true;
  Frames(1);
  ASSERT_EQ(host->marks.size(), 1u);
  Frames(1);
  // Only the test's own pointer is left.
  EXPECT_EQ(p.use_count(), 1);
}
