// Shared by the room tests: a clean engine and physics world, a ball like the hole's, room files in memory.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/room/GroundKinds.h"
#include "scenes/room/SurfacePresets.h"

namespace roomtest {

class RoomFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    scene = std::make_unique<kr::Scene>("room");
  }
  void TearDown() override {
    scene.reset();
    kr::Engine::Get().Reset();
  }

  // A golf ball as the hole set-up makes it: radius 0.5, layer 7, swept collision, the neutral ball surface.
  kr::Rigidbody* AddBall(const kr::Vec3& position) {
    kr::Node* n = scene->CreateNode("Ball");
    n->layer = room::GroundKinds::kBallLayer;
    n->SetPosition(position);
    auto* c = n->AddComponent<kr::SphereCollider>();
    c->radius = 0.5f;
    c->material = room::SurfacePresets::Ball();
    auto* rb = n->AddComponent<kr::Rigidbody>();
    rb->SetMass(0.05f);
    rb->SetContinuous(true);
    return rb;
  }

  // The ball's own ground test: straight down, 0.51 long, against the ground layers only.
  static bool Grounded(const kr::Rigidbody* ball, std::string* tag = nullptr) {
    kr::RaycastHit hit;
    const uint32_t mask = (1u << 3) | (1u << 6) | (1u << 8);
    if (!kr::Physics::Raycast(ball->GetPosition(), kr::Vec3(0, -1, 0), 0.51f, mask, hit)) return false;
    if (tag) *tag = hit.node->tag;
    return true;
  }

  // Runs the physics as a hole does, stopping a grounded ball that is down to 0.3 units/s, for at most
  // `seconds`; true when the ball came to rest.
  bool RunUntilRest(kr::Rigidbody* ball, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      kr::Physics::Step(0.02f);
      if (Grounded(ball) && glm::length(ball->GetVelocity()) <= 0.3f) {
        ball->SetVelocity(kr::Vec3(0.0f));
        return true;
      }
    }
    return false;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) kr::Physics::Step(0.02f);
  }

  std::unique_ptr<kr::Scene> scene;
};

// A whole room file around the objects given (a JSON array's items), with a green for the cup far
// from the tee; `extra` adds top-level members.
inline std::string RoomText(const std::string& objects, const std::string& extra = "", float gravity = 80) {
  return R"({"format": 1, "name": "Test room", "size": [400, 60, 400], "gravity": )" + std::to_string(gravity) +
         R"(, "cup": {"position": [-150, 0.3, -150], "radius": 1.4},
  "camera": {"overview": {"position": [0, 150, -100], "rotation": [60, 0, 0]},
             "standby": {"position": [0, 10, -20], "rotation": [20, 0, 0]}},
  )" + extra +
         R"(
  "objects": [
    {"name": "CupMat", "shape": "box", "position": [-150, 0.15, -150], "size": [40, 0.3, 30], "ground": "green"},
    {"name": "Under", "shape": "box", "position": [-150, -1, -150], "size": [44, 2, 34], "ground": "fairway"})" +
         (objects.empty() ? "" : ",\n    " + objects) + "]}";
}

}  // namespace roomtest
