// Room files: what reading and checking one costs, and what loading it whole costs until the physics world holds it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "scenes/room/RoomDesc.h"
#include "scenes/room/RoomLoader.h"
#include "scenes/room/RoomSchema.h"

namespace {

const char* const kRooms[] = {"Hole1_1", "Hole1_2", "Hole1_3"};

std::string RoomPath(int index) {
  return std::string(KR_ASSET_DIR "/rooms/") + kRooms[index] + ".json";
}

}  // namespace

// The file read, parsed and checked completely, nothing built.
static void BM_RoomReadAndCheck(benchmark::State& state) {
  const std::string path = RoomPath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    room::RoomDesc desc;
    room::SchemaErrors errors(path);
    if (!room::RoomSchema::Read(text.str(), desc, errors)) {
      state.SkipWithError(errors.Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(desc.objects.data());
  }
  state.SetLabel(kRooms[state.range(0)]);
}
BENCHMARK(BM_RoomReadAndCheck)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// LoadRoom whole (read, check, build the nodes, meshes, materials and colliders), then the physics world takes
// the colliders in, as the hole's first step would. Part of a hole scene's load, whose target is 100 ms in all.
static void BM_RoomLoad(benchmark::State& state) {
  kr::Engine::Get().Reset();
  for (auto _ : state) {
    auto scene = std::make_unique<kr::Scene>(kRooms[state.range(0)]);
    RoomInfo info;
    std::string error;
    if (!LoadRoom(*scene, kRooms[state.range(0)], info, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    kr::Physics::SyncTransforms();
    benchmark::DoNotOptimize(info.root);
    state.PauseTiming();
    scene.reset();
    kr::Physics::Reset();
    state.ResumeTiming();
  }
  state.SetLabel(kRooms[state.range(0)]);
}
BENCHMARK(BM_RoomLoad)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
