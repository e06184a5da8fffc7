// Cost of the physics step in a furnished room: 1,000 fixed steps with ~100 static boxes and a rolling ball.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace kr;

struct Room {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("BenchRoom");
  Rigidbody* ball = nullptr;

  Room() {
    Engine::Get().Reset();
    Physics::SetGravity({0, -80, 0});
    auto box = [&](Vec3 p, Vec3 s, float restitution) {
      Node* n = scene->CreateNode("Box");
      n->SetPosition(p);
      auto* b = n->AddComponent<BoxCollider>();
      b->size = s;
      b->material.restitution = restitution;
      b->material.rollingFriction = 0.02f;
    };
    // A 120 x 160 room: floor, four walls and 96 pieces of furniture in a loose grid.
    box({0, -0.5f, 0}, {120, 1, 160}, 0.2f);
    box({-60.5f, 10, 0}, {1, 20, 160}, 0.6f);
    box({60.5f, 10, 0}, {1, 20, 160}, 0.6f);
    box({0, 10, -80.5f}, {120, 20, 1}, 0.6f);
    box({0, 10, 80.5f}, {120, 20, 1}, 0.6f);
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 12; ++j) {
        float h = 1.0f + static_cast<float>((i * 7 + j * 3) % 5);
        box({-49.0f + i * 14.0f, h * 0.5f, -66.0f + j * 12.0f}, {4.0f + (j % 3), h, 3.0f + (i % 2)}, 0.5f);
      }
    Node* b = scene->CreateNode("Ball");
    b->SetPosition({-56, 0.5f, -76});
    auto* sphere = b->AddComponent<SphereCollider>();
    sphere->material.rollingFriction = 0.02f;
    sphere->material.restitution = 0.5f;
    ball = b->AddComponent<Rigidbody>();
    ball->SetContinuous(true);
  }
  ~Room() {
    scene.reset();
    Engine::Get().Reset();
  }
  // Keeps the ball travelling among the furniture so the steps measure a rolling ball, not a sleeping one.
  void Push(int step) {
    if (step % 100 == 0 && glm::length(ball->GetVelocity()) < 10.0f) {
      float a = static_cast<float>(step) * 0.37f;
      ball->SetVelocity({40.0f * std::cos(a), 8.0f, 40.0f * std::sin(a)});
    }
  }
};

void BM_PhysicsRoomThousandSteps(benchmark::State& state) {
  Room room;
  int64_t steps = 0;
  for (auto _ : state) {
    room.ball->SetPosition({-56, 0.5f, -76});
    for (int i = 0; i < 1000; ++i) {
      room.Push(i);
      Physics::Step(0.02f);
    }
    steps += 1000;
    benchmark::DoNotOptimize(room.ball->GetPosition());
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsRoomThousandSteps)->Unit(benchmark::kMillisecond);

// The same through the engine's frame loop (hook, FixedUpdate pass, callbacks), one fixed step a frame.
void BM_PhysicsRoomThousandFrames(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    room.ball->SetPosition({-56, 0.5f, -76});
    for (int i = 0; i < 1000; ++i) {
      room.Push(i);
      Engine::Get().Frame(0.02);
    }
    benchmark::DoNotOptimize(room.ball->GetPosition());
  }
}
BENCHMARK(BM_PhysicsRoomThousandFrames)->Unit(benchmark::kMillisecond);

// Ground checks under the ball: 100 rays down into the room.
void BM_PhysicsRaycastDown(benchmark::State& state) {
  Room room;
  Physics::Step(0.02f);
  int64_t hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      RaycastHit hit;
      hits += Physics::Raycast({-55.0f + i * 1.1f, 30, -70.0f + i * 1.4f}, {0, -1, 0}, hit) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsRaycastDown);

}  // namespace
