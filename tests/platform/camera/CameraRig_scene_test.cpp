// The virtual camera rig: orbit by heading bias and offset, damping, follow-zoom, and the driven camera.
#include <gtest/gtest.h>

#include "platform/camera/CameraBounds.h"
#include "platform/camera/FollowZoom.h"
#include "platform/camera/OrbitalFollow.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

using namespace kr;

namespace {
class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Scene& s = SceneManager::Get().GetPersistentScene();
    ball = s.CreateNode("ball");
    ball->SetPosition({10, 0, 5});
    cam = s.CreateNode("main")->AddComponent<Camera>();
    Node* v = s.CreateNode("vcam");
    vcam = v->AddComponent<VirtualCamera>();
    orbit = v->AddComponent<OrbitalFollow>();
    zoom = v->AddComponent<FollowZoom>();
    orbit->followOffset = {0, 10, -20};
    orbit->damping = {0.5f, 0.5f, 0.5f};
    zoom->width = 40;
    zoom->minFOV = 10;
    zoom->maxFOV = 60;
    vcam->follow = ball;
    vcam->output = cam;
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60);
  }
  Node* ball = nullptr;
  Camera* cam = nullptr;
  VirtualCamera* vcam = nullptr;
  OrbitalFollow* orbit = nullptr;
  FollowZoom* zoom = nullptr;
};
}  // namespace

TEST_F(CameraRig, StartsOnTheRigAndLooksAtTheTarget) {
  Frames(1);
  Vec3 p = cam->GetNode()->GetPosition();
  EXPECT_NEAR(p.x, 10, 1e-3);
  EXPECT_NEAR(p.y, 10, 1e-3);
  EXPECT_NEAR(p.z, -15, 1e-3);
  Vec3 f = cam->GetNode()->Forward();
  Vec3 want = glm::normalize(Vec3(0, -10, 20));
  EXPECT_NEAR(glm::dot(f, want), 1.0f, 1e-4);
  // 40 wide at distance sqrt(500): 2 atan(20 / 22.36) = 83.6 degrees, clamped to 60.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
}

TEST_F(CameraRig, HeadingBiasTurnsAroundTheTargetAndDampingFollowsSmoothly) {
  Frames(1);
  orbit->headingBias = 90;  // behind becomes to the left (-x)
  Frames(1);
  Vec3 early = cam->GetNode()->GetPosition();
  EXPECT_GT(early.x, -10.0f + 0.5f) << "damped: not there after one frame";
  Frames(120);
  Vec3 p = cam->GetNode()->GetPosition();
  EXPECT_NEAR(p.x, -10, 0.05);
  EXPECT_NEAR(p.z, 5, 0.05);
}

TEST_F(CameraRig, FollowZoomFramesTheWidthWithinItsLimits) {
  orbit->followOffset = {0, 0, -100};
  zoom->damping = 0;
  Frames(2);
  EXPECT_NEAR(cam->fieldOfView, 2 * std::atan(20.0f / 100.0f) * kRad2Deg, 1e-3);
  zoom->width = 1;
  Frames(2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 10.0f);
}

TEST_F(CameraRig, DisabledItLeavesTheCameraAlone) {
  Frames(1);
  vcam->SetEnabled(false);
  cam->GetNode()->SetPosition({0, 100, 0});
  ball->SetPosition({50, 0, 50});
  Frames(10);
  EXPECT_FLOAT_EQ(cam->GetNode()->GetPosition().y, 100.0f);
  vcam->SetEnabled(true);
  Frames(1);
  EXPECT_NEAR(cam->GetNode()->GetPosition().x, 50, 1e-3) << "re-enabled, it snaps back onto its rig";
}

namespace {
// The distance from the line through a and b to p.
float OffLine(const Vec3& a, const Vec3& b, const Vec3& p) {
  return glm::length(glm::cross(b - a, p - a)) / glm::length(b - a);
}
}  // namespace

TEST_F(CameraRig, BoundsPullTheCameraInAlongItsLineAtOnceAndLetItOutGently) {
  orbit->damping = {0, 0, 0};  // no lag of its own: what moves it here is the bounds
  auto* bounds = vcam->GetNode()->AddComponent<CameraBounds>();
  bounds->SetBox(Vec3(-50, 0, -8), Vec3(50, 30, 100));
  bounds->clearance = 0.5f;
  Frames(1);
  // The ball 5 from the box's front face; the camera wants to be 20 behind it, 15 past the face.
  Vec3 p = cam->GetNode()->GetPosition();
  Vec3 wanted(10, 10, -15);
  EXPECT_NEAR(p.z, -7.5f, 1e-3f);
  EXPECT_LT(OffLine(ball->GetPosition(), wanted, p), 1e-3f) << "pulled in along its line to the ball";
  // Ball moved clear: the camera goes back out over the release time, not in one frame.
  ball->SetPosition({10, 0, 40});
  Frames(1);
  float first = cam->GetNode()->GetPosition().z;
  EXPECT_GT(first, 20 - 20 * 0.75f) << "not all of the way out at once";
  Frames(120);
  EXPECT_NEAR(cam->GetNode()->GetPosition().z, 20, 1e-2f);
  // Back toward the face: in at once, every frame inside the box.
  for (int i = 0; i < 30; ++i) {
    ball->SetPosition({10, 0, 40 - 1.2f * i});
    Frames(1);
    EXPECT_GE(cam->GetNode()->GetPosition().z, -7.5f - 1e-3f) << i;
  }
}

TEST_F(CameraRig, BoundsKeepTheCameraOutOfSolidsOnTheirMaskOnly) {
  orbit->damping = {0, 0, 0};
  Node* wall = SceneManager::Get().GetPersistentScene().CreateNode("block");
  wall->layer = 4;
  wall->SetPosition({10, 10, -15});  // right where the camera wants to be
  wall->AddComponent<BoxCollider>()->size = {6, 6, 6};
  auto* bounds = vcam->GetNode()->AddComponent<CameraBounds>();
  bounds->solidMask = 1u << 5;
  bounds->solidRadius = 0.3f;
  Frames(1);
  EXPECT_NEAR(cam->GetNode()->GetPosition().z, -15, 1e-3f) << "a block on another layer is no obstacle";
  bounds->solidMask = 1u << 4;
  Frames(1);
  Vec3 p = cam->GetNode()->GetPosition();
  EXPECT_FALSE(Physics::CheckSphere(p, 0.29f, 1u << 4)) << p.x << "," << p.y << "," << p.z;
  EXPECT_LT(OffLine(ball->GetPosition(), Vec3(10, 10, -15), p), 1e-3f);
  // Its radius off the face toward the ball (z -12), not pulled any further.
  EXPECT_NEAR(p.z, -12 + 0.3f, 0.05f);
}
