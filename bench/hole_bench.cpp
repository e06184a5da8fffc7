// Hole play headless: how much faster than real time a hole simulates, and what a hole scene load costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "hole/GameController.h"
#include "hole/golf/HoleDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/HoleScene.h"

namespace {

// The first room of course one that exists; else the golfer's test room, so the figures are always there.
std::string BenchHole() {
  for (const char* name : {"Hole1_1", "Hole1_2", "Hole1_3"})
    if (kr::SceneManager::Get().HasScene(name)) return name;
  std::ifstream in(KR_SOURCE_DIR "/tests/hole/rooms/Dogleg.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string room = text.str();
  kr::SceneManager::Get().RegisterScene("Hole9_2", [room](kr::Scene& s) {
    std::string error;
    HoleScene::BuildFromText(s, room, "Dogleg.json", error);
  });
  return "Hole9_2";
}

}  // namespace

// Game seconds of a hole simulated per real second: two shots from the tee and waiting for the ball to rest,
// as the golfer and the scenario runner do it. Target: 100 or more.
static void BM_HoleSimulationSpeed(benchmark::State& state) {
  std::string hole = BenchHole();
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    if (!HoleDriver::Load(hole, 1, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    for (float heading : {0.0f, 40.0f}) {
      HoleDriver::WaitReady();
      ShotOutcome o = HoleDriver::Play(HoleDriver::PlanFor(heading, 40, 0.7f));
      frames += o.frames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += frames / 60.0;
  }
  state.counters["realtime_x"] = gameSeconds / wallSeconds;
  state.counters["game_s"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
  kr::Engine::Get().Reset();
}
BENCHMARK(BM_HoleSimulationSpeed)->Unit(benchmark::kMillisecond);

// A whole hole scene: the room from its file, the ball, the cup, the cameras and the interface, and its first
// frame (where the components start and the physics world takes the room in). Target: < 100 ms.
static void BM_HoleSceneLoad(benchmark::State& state) {
  std::string hole = BenchHole();
  kr::Engine::Get().Reset();
  for (auto _ : state) {
    kr::SceneManager::Get().LoadScene(hole);
    kr::Engine::Get().Frame(1.0 / 60);
    benchmark::DoNotOptimize(GameController::In.Get());
  }
  kr::Engine::Get().Reset();
}
BENCHMARK(BM_HoleSceneLoad)->Unit(benchmark::kMillisecond);
