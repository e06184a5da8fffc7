// Cost of the engine's idle frame with many nodes, tweens and routines, and of a scene load.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"

using namespace kr;

namespace {
// Builds a scene of 1,000 child nodes under one root, then measures either frames over it or
// repeated loads of it. For the frame figure, each child also gets a tween and a waiting routine
// before timing starts. Both benchmarks reset the engine first and last.
struct Idle : Component {
  float t = 0;
  void Update() override { t += 1; }
  Routine Wait() { co_await WaitSeconds(1e6f); }
};

void BuildBusyScene(Scene& s) {
  Node* root = s.CreateNode("root");
  for (int i = 0; i < 1000; ++i) {
    Node* n = root->CreateChild("n" + std::to_string(i));
    n->SetLocalPosition(Vec3(static_cast<float>(i), 0, 0));
    n->AddComponent<Idle>();
  }
}
}  // namespace

static void BM_IdleFrame1000(benchmark::State& state) {
  Engine::Get().Reset();
  SceneManager::Get().RegisterScene("BenchBusy", BuildBusyScene);
  SceneManager::Get().LoadScene("BenchBusy");
  // Runs before the timed loop, so the cost of the first frame after the load stays out of the
  // figure.
  Engine::Get().Frame(1.0 / 60);
  Node* root = SceneManager::Get().GetActiveScene()->GetRoot(0);
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    Node* n = root->GetChild(i);
    // 1e6 seconds is 60 million frames of 1/60 s, so neither this move nor the routine's equally
    // long wait is meant to finish during the run.
    Tweens::LocalMove(n, Vec3(0, 1e6f, 0), 1e6f).SetLoops(-1);
    auto* idle = n->GetComponent<Idle>();
    idle->StartRoutine(idle->Wait());
  }
  for (auto _ : state) Engine::Get().Frame(1.0 / 60);
  Engine::Get().Reset();
}
BENCHMARK(BM_IdleFrame1000)->Unit(benchmark::kMicrosecond);

static void BM_SceneLoad1000(benchmark::State& state) {
  Engine::Get().Reset();
  SceneManager::Get().RegisterScene("BenchBusy", BuildBusyScene);
  // No frame runs between loads, so work left to a scene's first frame is not counted.
  for (auto _ : state) SceneManager::Get().LoadScene("BenchBusy");
  Engine::Get().Reset();
}
BENCHMARK(BM_SceneLoad1000)->Unit(benchmark::kMicrosecond);
