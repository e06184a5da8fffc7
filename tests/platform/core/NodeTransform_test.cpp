// Transform math: Euler convention, look rotation, parenting that keeps the world pose, lookups.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using namespace kr;

// Rotation helpers are checked by turning unit vectors and comparing the result, and node poses by
// comparing world and local values after parents move or change. Vectors are compared per
// component with an absolute tolerance, because the trigonometry leaves small errors. Angles are
// in degrees. The node tests share a fixture that gives each of them a fresh scene and resets the
// engine afterwards.
static void ExpectVec(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Yaw 90 turns forward (+z) to +x; pitch 90 turns forward down (-y).
  ExpectVec(QuatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  ExpectVec(QuatFromEuler({90, 0, 0}) * Vec3(0, 0, 1), {0, -1, 0});
  // With both, the pitch happens in the yawed frame.
  ExpectVec(QuatFromEuler({90, 90, 0}) * Vec3(0, 0, 1), {0, -1, 0});
  // Roll goes first: it takes +x to +y, which the yaw about y then leaves alone. With the yaw
  // first, +x would go to -z and the roll would leave it there.
  ExpectVec(QuatFromEuler({0, 90, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(Math, EulerRoundTripsAwayFromTheSingularity) {
  // The steepest pitch is 80, short of 90, where yaw and roll turn about the same axis and cannot
  // be told apart.
  const Vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {45, 270, 180}, {0, 0, 0}, {80, 300, 10}};
  for (const Vec3& e : cases) {
    Quat q = QuatFromEuler(e);
    Quat back = QuatFromEuler(EulerFromQuat(q));
    // Rotations are compared instead of angles, as several angle triples can give one rotation.
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(q, back)), 0.99999f) << e.x << "," << e.y << "," << e.z;
  }
  Vec3 e = EulerFromQuat(QuatFromEuler({0, -90, 0}));
  EXPECT_NEAR(e.y, 270.0f, 1e-3f) << "angles come back in [0, 360)";
}

TEST(Math, LookRotationLooksAlongForwardWithUpKept) {
  Quat q = LookRotation({1, 0, 1});
  ExpectVec(q * Vec3(0, 0, 1), glm::normalize(Vec3(1, 0, 1)));
  ExpectVec(q * Vec3(0, 1, 0), {0, 1, 0});
  // Forward is parallel to up here, so a cross product of the two gives no sideways axis; the
  // result must still look along forward.
  ExpectVec(LookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
}

TEST(Math, InverseLerpClamps) {
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, 5), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, 15), 1.0f);
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, -5), 0.0f);
  // Equal bounds would mean dividing by zero; the answer is 0 instead.
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0.0f);
}

class NodeTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Get().Reset(); }
  // As a member it outlives TearDown, so the engine is reset while the scene still exists.
  Scene scene{"test"};
};

TEST_F(NodeTest, ChildWorldPoseFollowsParent) {
  Node* p = scene.CreateNode("p");
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale(Vec3(2));
  Node* c = p->CreateChild("c");
  c->SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by (10,
  // 0, 0).
  ExpectVec(c->GetPosition(), {12, 0, 0});
  c->SetPosition({10, 5, 0});
  // The way back: the world offset (0, 5, 0) is not changed by the yaw and is divided by the scale
  // of 2.
  ExpectVec(c->GetLocalPosition(), {0, 2.5f, 0});
  ExpectVec(c->Forward(), {1, 0, 0});
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPose) {
  Node* a = scene.CreateNode("a");
  a->SetPosition({1, 2, 3});
  a->SetEulerAngles({0, 45, 0});
  Node* b = scene.CreateNode("b");
  b->SetPosition({-5, 0, 0});
  Node* c = a->CreateChild("c");
  c->SetLocalPosition({0, 0, 2});
  Vec3 before = c->GetPosition();
  Vec3 fwd = c->Forward();
  c->SetParent(b);
  ExpectVec(c->GetPosition(), before);
  ExpectVec(c->Forward(), fwd);
  EXPECT_EQ(c->GetParent(), b);
  EXPECT_EQ(a->ChildCount(), 0u);
  c->SetParent(nullptr);
  ExpectVec(c->GetPosition(), before);
  // With no parent, c becomes a root beside a and b.
  EXPECT_EQ(scene.RootCount(), 3u);
  c->SetParent(c);  // a cycle is refused
  EXPECT_EQ(c->GetParent(), nullptr);
}

TEST_F(NodeTest, FindByPathAndDeep) {
  Node* room = scene.CreateNode("Room");
  Node* sofa = room->CreateChild("Sofa");
  Node* cushion = sofa->CreateChild("Cushion");
  EXPECT_EQ(scene.Find("Room/Sofa/Cushion"), cushion);
  EXPECT_EQ(room->Find("Sofa"), sofa);
  // Find takes one path step per level, and Cushion is two levels below the room.
  EXPECT_EQ(room->Find("Cushion"), nullptr);
  EXPECT_EQ(room->FindDeep("Cushion"), cushion);
  EXPECT_EQ(scene.FindDeep("Cushion"), cushion);
  EXPECT_EQ(cushion->GetRoot(), room);
}

TEST_F(NodeTest, ComponentLookupsRespectActivity) {
  struct Marker : Component {};
  Node* root = scene.CreateNode("root");
  Node* on = root->CreateChild("on");
  Node* off = root->CreateChild("off");
  on->AddComponent<Marker>();
  off->AddComponent<Marker>();
  off->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_NE(root->GetComponentInChildren<Marker>(), nullptr);
  // The inactive node's own component is skipped too, even when the search starts at that node.
  EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr);
}
