// One engine reset brings back what a new process holds: physics, input and the UI's pointers,
// random numbers, and whatever else registered its reset.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace kr;

namespace {
// Puts several subsystems out of their starting state, resets the engine once, and compares each
// with its default. Draws takes the next n random values, which also moves the shared generator
// on, so equal lists mean equal generator states at the start. The second test hooks its own
// callback into the engine's resets to see when it runs.
std::vector<float> Draws(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::value());
  return out;
}
}  // namespace

TEST(EngineReset, OneCallResetsEverySubsystem) {
  // Starts from a known state whatever earlier tests in this process did.
  Engine::Get().Reset();
  const std::vector<float> fresh = Draws(4);

  Physics::SetGravity({0, -80, 0});
  Physics::IgnoreLayerCollision(3, 7);
  Input::QueuePointerDown(100, 100);
  // The queued press shows up as a held button only once a frame has run; the assert makes sure
  // there is something to forget.
  Engine::Get().Frame(1.0 / 60);
  ASSERT_TRUE(Input::GetMouseButton(0));
  Random::InitState(99);
  Time::SetTimeScale(0.5f);

  Engine::Get().Reset();
  EXPECT_EQ(Physics::GetGravity(), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the press was forgotten";
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Draws(4), fresh) << "random numbers start over as in a new process";
  // The draws above moved the generator, so it is put back for the tests that follow.
  Engine::Get().Reset();
}

TEST(EngineReset, RunsRegisteredResetsAfterTheScenesAreGone) {
  static bool sceneGoneWhenReset = false;
  int runs = 0;
  SceneManager::Get().RegisterScene("ResetProbe", [](Scene& s) { s.CreateNode("probe"); });
  ASSERT_TRUE(SceneManager::Get().LoadScene("ResetProbe"));
  // The callback refers to the local runs, so it has to be removed before this test returns.
  const int token = Engine::Get().resets.Add([&] {
    runs++;
    sceneGoneWhenReset = SceneManager::Get().GetActiveSceneName() != "ResetProbe";
  });
  Engine::Get().Reset();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(sceneGoneWhenReset);
  Engine::Get().resets.Remove(token);
  Engine::Get().Reset();
  EXPECT_EQ(runs, 1) << "a removed reset stays removed";
}
