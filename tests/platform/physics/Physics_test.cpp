// The facade: raycasts (hits, misses, masks, triggers), the layer matrix, gravity, the hook, determinism.
#include <cstring>

#include "platform/core/Node.h"
#include "platform/physics/PhysicsTestSupport.h"

using namespace kr;
using kr::test::PhysicsFixture;

namespace {
// Checks the Physics facade with hand-placed boxes and balls: queries first, then layers, reset,
// gravity, the engine's step hook and repeatability. Most tests build nodes with the fixture, call
// the facade or step the world, and compare against distances worked out from the box sizes.
// Settings such as gravity and ignored layers belong to the whole facade, so a test that resets
// physics halfway has to set them again.
class PhysicsTest : public PhysicsFixture {};
}  // namespace

TEST_F(PhysicsTest, RaycastReportsPointNormalDistanceAndOwner) {
  Node* floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  RaycastHit hit;
  // The direction has length 2, yet the distance must come out as 10, so it is measured in world
  // units and not in multiples of the direction.
  ASSERT_TRUE(Physics::Raycast({1, 10, 2}, {0, -2, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_EQ(hit.node, floor);
  EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // A slanted ray: the distance is along the ray.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {1, -1, 0}, hit));
  // The ray drops 10 while moving 10 along x, so it meets the floor at x = 10, inside the
  // half-width of 20.
  EXPECT_NEAR(hit.distance, 10.0f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(PhysicsTest, RaycastRangeAndDegenerateRays) {
  // The near face is at z = 4999.5, so a range of 4999.6 just reaches it and 4999.4 just falls
  // short.
  Box("Far", {0, 0, 5000}, {10, 10, 1});
  RaycastHit hit;
  struct Case {
    Vec3 direction;
    float range;
    bool hits;
  } cases[] = {
      {{0, 0, 1}, Physics::kInfinity, true},
      {{0, 0, 1}, 4999.6f, true},
      {{0, 0, 1}, 4999.4f, false},
      {{0, 0, -1}, Physics::kInfinity, false},
      {{0, 0, 0}, Physics::kInfinity, false},
      {{0, 0, 1}, 0.0f, false},
      {{0, 0, 1}, -5.0f, false},
      {{0, 0, 1}, std::nanf(""), false},
      {{std::nanf(""), 0, 1}, Physics::kInfinity, false},
  };
  for (const Case& c : cases) {
    bool got = Physics::Raycast({0, 0, 0}, c.direction, c.range, Physics::kAllLayers, hit);
    EXPECT_EQ(got, c.hits) << "dir (" << c.direction.x << "," << c.direction.y << "," << c.direction.z << ") range "
                           << c.range;
    // The hit is shared by all cases, so it is read only after a ray that reported one.
    if (got) {
      EXPECT_NEAR(hit.distance, 4999.5f, 0.01f);
    }
  }
}

TEST_F(PhysicsTest, LayerMaskPicksLayersThreeSixAndEight) {
  // One pad per layer, side by side; 328 = 1<<3 | 1<<6 | 1<<8.
  for (int layer = 0; layer < 12; ++layer) Box("Pad" + std::to_string(layer), {layer * 3.0f, 0, 0}, {2, 1, 2}, layer);
  // Lies under every pad on a layer outside the mask, so a ray that passes through an unwanted pad
  // must not report the ground instead.
  Box("Ground", {15, -5, 0}, {100, 1, 100}, 1);
  for (int layer = 0; layer < 12; ++layer) {
    RaycastHit hit;
    bool got = Physics::Raycast({layer * 3.0f, 10, 0}, {0, -1, 0}, Physics::kInfinity, 328, hit);
    bool wanted = layer == 3 || layer == 6 || layer == 8;
    EXPECT_EQ(got, wanted) << "layer " << layer;
    if (got) {
      EXPECT_EQ(hit.node->layer, layer);
    }
  }
}

TEST_F(PhysicsTest, TriggersAreSkippedByRaysUnlessAsked) {
  // Reaches up to y = 1, above the floor's top at -4.5, so the ray meets the zone first and the
  // answer shows whether triggers count.
  Node* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  Box("Floor", {0, -5, 0}, {10, 1, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.node->name, "Floor");
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, Physics::kInfinity, Physics::kAllLayers, hit,
                               QueryTriggers::Collide));
  EXPECT_EQ(hit.node, zone);
}

TEST_F(PhysicsTest, CheckSphereTellsOverlapFromNearMissOnTurnedShapesAndMasks) {
  Node* turned = Box("Turned", Vec3(0, 0, 0), Vec3(10, 2, 2), 4);
  turned->SetEulerAngles(Vec3(0, 45, 0));
  // Taken through the node's transform, so the point stays on the box's long axis after the turn.
  const Vec3 alongLongSide = turned->TransformPoint(Vec3(4, 0, 0));
  const uint32_t all = Physics::kAllLayers;
  Ball(Vec3(20, 0, 0), 1.0f, 5);
  Node* trigger = Box("Trigger", Vec3(-20, 0, 0), Vec3(4, 4, 4), 4);
  trigger->GetComponent<BoxCollider>()->SetTrigger(true);
  struct Case {
    Vec3 centre;
    float radius;
    uint32_t mask;
    bool overlaps;
  };
  // The turned box reaches 1 to each side of its axis. The point (4, 0, 0) is 2.83 from the axis,
  // a gap of 1.83 that radius 0.5 cannot close. At 1.6 the gap is 0.13: too wide for radius 0.1,
  // closed by 0.5.
  const Case cases[] = {
      {alongLongSide, 0.1f, all, true},
      {{4, 0, 0}, 0.5f, all, false},   // 2.8 from the axis: inside an unturned box, clear of this one
      {{1.6f, 0, 0}, 0.1f, all, false},  // a corner gap: 1.6 along x is 1.13 from the axis
      {{1.6f, 0, 0}, 0.5f, all, true},   // ... which a wider sphere closes
      {alongLongSide, 0.1f, 1u << 5, false},  // masked out
      {{20, 0, 0.9f}, 0.05f, 1u << 5, true},  // a body counts
      {{-20, 0, 0}, 0.5f, all, false},  // a trigger never does
      {{0, 1.2f, 0}, 0.15f, all, false},  // just above its top face
  };
  for (const Case& c : cases)
    EXPECT_EQ(Physics::CheckSphere(c.centre, c.radius, c.mask), c.overlaps)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
  EXPECT_FALSE(Physics::CheckSphere(Vec3(NAN, 0, 0), 1.0f));
  EXPECT_FALSE(Physics::CheckSphere(alongLongSide, 0.0f)) << "a sphere of no size touches nothing";
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOtherBothWays) {
  Physics::SetGravity({0, -80, 0});
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  Box("Glass", {0, -0.5f, 0}, {4, 1, 4}, 9);
  Box("Solid", {10, -0.5f, 0}, {4, 1, 4}, 9);
  Rigidbody* ghostBall = Ball({0, 2, 0}, 0.5f, 8);
  Rigidbody* plainBall = Ball({10, 2, 0}, 0.5f, 0);
  Steps(30);
  // In 0.6 s a free ball falls about 14 units, so the ghost is far below the glass while the plain
  // ball has landed.
  EXPECT_LT(ghostBall->GetNode()->GetPosition().y, -2.0f);
  EXPECT_NEAR(plainBall->GetNode()->GetPosition().y, 0.5f, 0.02f);
  // Changed while resting: the pair goes at once.
  Physics::IgnoreLayerCollision(0, 9);
  // No call wakes the ball here; it has to notice by itself that its support no longer counts.
  Steps(30);
  EXPECT_LT(plainBall->GetNode()->GetPosition().y, -2.0f);
  // And a node's layer can change at run time.
  Physics::Reset();
  // Replacing the scene destroys the earlier nodes, so the two ball pointers above must not be
  // used any more.
  scene = std::make_unique<Scene>("relayer");
  // The reset put gravity and the layer matrix back to defaults, so both are set again.
  Physics::SetGravity({0, -80, 0});
  Physics::IgnoreLayerCollision(8, 9);
  Box("Glass", {0, -0.5f, 0}, {4, 1, 4}, 9);
  Rigidbody* ball = Ball({0, 0.5f, 0}, 0.5f, 0);
  Steps(20);
  EXPECT_NEAR(ball->GetNode()->GetPosition().y, 0.5f, 0.02f);
  // Layer is a plain field, so the change has to be picked up by the steps that follow.
  ball->GetNode()->layer = 8;
  Steps(20);
  EXPECT_LT(ball->GetNode()->GetPosition().y, -1.0f);
}

TEST_F(PhysicsTest, BadLayersAreNamed) {
  Physics::IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(HasError("Physics.IgnoreLayerCollision: layer 40 is outside 0..31"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 2));
  EXPECT_TRUE(HasError("layer -1 is outside 0..31"));
  Node* n = Box("Odd", {0, 0, 0}, {1, 1, 1});
  n->layer = 77;
  // The bad layer is written after the collider was added, so it takes a step to report it.
  Steps(1);
  EXPECT_TRUE(HasError("node 'Odd': layer 77 is outside 0..31"));
}

TEST_F(PhysicsTest, ResetRestoresDefaultsAndKeepsLiveComponents) {
  Physics::SetGravity({0, -80, 0});
  Physics::IgnoreLayerCollision(1, 2);
  Node* floor = Box("Floor", {0, -0.5f, 0}, {4, 1, 4});
  Physics::Reset();
  EXPECT_EQ(Physics::GetGravity(), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
  RaycastHit hit;
  // The floor was added before the reset, so a hit shows that its collider is still registered.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.node, floor);
}

TEST_F(PhysicsTest, SleepingBodiesTakeNewGravityWhenWoken) {
  Rigidbody* rb = Ball({0, 0, 0});
  rb->Sleep();
  Physics::SetGravity({0, 0, -50});
  rb->WakeUp();
  Physics::Step(0.02f);
  // One step of the new gravity gives -50 * 0.02 = -1. The zero in y below shows that nothing of
  // the default gravity was applied.
  EXPECT_NEAR(rb->GetVelocity().z, -1.0f, 1e-4f);
  EXPECT_NEAR(rb->GetVelocity().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, InstallAddsTheStepOnceAndAgainIfCleared) {
  Rigidbody* rb = Ball({0, 10, 0});
  Physics::SetGravity({0, -10, 0});
  Physics::Install();
  Physics::Install();
  // One frame of 0.02 s is one fixed step: installed twice would step the world twice.
  Engine::Get().Frame(0.02);
  // A single step gives -10 * 0.02 = -0.2, where a doubled hook would give -0.4.
  EXPECT_NEAR(rb->GetVelocity().y, -0.2f, 1e-4f);
  Engine::Get().hooks.physicsStep.Clear();
  Engine::Get().Frame(0.02);
  EXPECT_NEAR(rb->GetVelocity().y, -0.2f, 1e-4f) << "no step hook, no step";
  Box("Second", {5, 0, 0}, {1, 1, 1});  // a new collider puts the step back
  Engine::Get().Frame(0.02);
  // The earlier -0.2 was kept while no step ran, and one more step makes it -0.4.
  EXPECT_NEAR(rb->GetVelocity().y, -0.4f, 1e-4f);
}

namespace {
// A shot across a furnished floor: bounces off a wall and a crate, rolls to rest.
std::vector<Vec3> Shot(Scene& scene) {
  // Both runs have to begin with the same settings, whatever came before.
  Physics::Reset();
  Physics::SetGravity({0, -80, 0});
  auto box = [&](const char* name, Vec3 p, Vec3 s, float restitution) {
    Node* n = scene.CreateNode(name);
    n->SetPosition(p);
    auto* b = n->AddComponent<BoxCollider>();
    b->size = s;
    b->material.restitution = restitution;
    b->material.rollingFriction = 0.02f;
  };
  box("Floor", {0, -0.5f, 0}, {100, 1, 100}, 0.2f);
  box("Wall", {20, 5, 0}, {1, 10, 100}, 0.7f);
  box("Crate", {5, 1, 6}, {3, 2, 3}, 0.5f);
  Node* ball = scene.CreateNode("Ball");
  ball->SetPosition({0, 0.5f, 0});
  ball->AddComponent<SphereCollider>()->material.rollingFriction = 0.02f;
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetContinuous(true);
  std::vector<Vec3> track;
  for (int i = 0; i < 400; ++i) {
    // The push comes after five steps, at the same step in each run.
    if (i == 5) rb->AddForce({60, 25, 20}, ForceMode::Impulse);
    Physics::Step(0.02f);
    track.push_back(ball->GetPosition());
  }
  return track;
}
}  // namespace

TEST_F(PhysicsTest, SameInputsGiveBitIdenticalRuns) {
  std::vector<Vec3> first = Shot(*scene);
  // The first run's nodes must be gone before the second builds its own, or the two furnished
  // floors would overlap.
  scene = std::make_unique<Scene>("again");
  std::vector<Vec3> second = Shot(*scene);
  ASSERT_EQ(first.size(), second.size());
  // The run must do something worth comparing.
  EXPECT_GT(glm::length(first[100] - first[0]), 5.0f);
  // Compares bytes, which is stricter than ==: 0 and -0 would count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)), 0);
  // Adds only the first step at which the runs differ, to show where to start looking.
  for (size_t i = 0; i < first.size(); ++i)
    if (first[i] != second[i]) {
      ADD_FAILURE() << "runs part at step " << i;
      break;
    }
}
