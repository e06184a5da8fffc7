// Small builders for physics tests: a fresh engine and world, static boxes, balls, captured errors.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace kr::test {

// Gives each test a reset engine and a scene of its own, and steps physics directly through
// Physics::Step instead of running frames. The builders add nodes to the current scene, which a
// test may replace halfway, and errors logged since SetUp collect for HasError to search.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    scene = std::make_unique<Scene>("physics");
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    // The scene goes while the engine is still up, and only then is the engine reset.
    scene.reset();
    Engine::Get().Reset();
  }

  Node* Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
    Node* n = scene->CreateNode(name);
    n->layer = layer;
    n->SetPosition(position);
    n->AddComponent<BoxCollider>()->size = size;
    return n;
  }
  // All balls share one node name, so the returned body is the handle to keep.
  Rigidbody* Ball(const Vec3& position, float radius = 0.5f, int layer = 0) {
    Node* n = scene->CreateNode("Ball");
    n->layer = layer;
    n->SetPosition(position);
    n->AddComponent<SphereCollider>()->radius = radius;
    return n->AddComponent<Rigidbody>();
  }
  void Steps(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) Physics::Step(dt);
  }
  // Matches any part of a message, so tests need not spell out the whole text.
  bool HasError(const std::string& part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<Scene> scene;
  std::vector<std::string> errors;
  int token = 0;
};

}  // namespace kr::test
