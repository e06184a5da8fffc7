// The launch rig: the turret's up axis is the launch direction, its forward the spin axis across the shot.
#include <gtest/gtest.h>

#include <cmath>

#include "hole/GameController.h"
#include "hole/ProjectileMath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"

using kr::Vec3;

namespace {
// Checks the launch geometry of GameController on a rig built by hand, without a room or a ball.
// SetUp wires the fire point, the base and its turret child into the controller; each test then
// calls SetTargetWithAngle and compares the turret's axes, or the speed and flight time, with
// values worked out separately. The fire point lies 0.5 above the base, so a target on the ground
// is a drop of 0.5.
class LaunchRig : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    kr::Physics::SetGravity(Vec3(0, -80, 0));
    scene = std::make_unique<kr::Scene>("rig");
    fire = scene->CreateNode("FirePoint");
    fire->SetPosition(origin);
    base = scene->CreateNode("ShootBase");
    base->SetPosition(origin - Vec3(0, 0.5f, 0));
    turret = base->CreateChild("Turret");
    gc = scene->CreateNode("GameController")->AddComponent<GameController>();
    gc->firePoint = fire;
    gc->shootBase = base;
    gc->turret = turret;
  }
  void TearDown() override {
    scene.reset();
    kr::Engine::Get().Reset();
  }
  static void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                  << b.x << ", " << b.y << ", " << b.z << ")";
  }

  const Vec3 origin{3, 0.5f, -2};
  std::unique_ptr<kr::Scene> scene;
  kr::Node* fire = nullptr;
  kr::Node* base = nullptr;
  kr::Node* turret = nullptr;
  GameController* gc = nullptr;
};
}  // namespace

TEST_F(LaunchRig, TurretUpIsTheLaunchDirectionAndForwardCrossesTheShot) {
  const Vec3 up(0, 1, 0);
  const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, -1}, {0.6f, 0, -0.8f}, {-0.3f, 0, 0.95f}};
  for (const Vec3& dir : directions) {
    // Unit length makes the target truly 40 away; (-1, 0, -1) as it stands would put it about 56.6
    // away.
    Vec3 h = glm::normalize(dir);
    for (float angle : {0.0f, 30.0f, 45.0f, 75.0f}) {
      SCOPED_TRACE(testing::Message() << "direction (" << h.x << ", " << h.z << ") at " << angle);
      // Aimed at a point on the ground 40 away, as the aiming does (0.5 below the ball's centre).
      gc->SetTargetWithAngle(origin + h * 40.0f - Vec3(0, 0.5f, 0), angle);
      float a = angle * kr::kDeg2Rad;
      ExpectNear(turret->Up(), std::cos(a) * h + std::sin(a) * up, "up");
      // For a shot along (0, 0, 1) at 45 degrees up is (0, 0.707, 0.707) and forward is (-1, 0,
      // 0). Forward does not depend on the angle.
      ExpectNear(turret->Forward(), glm::cross(h, up), "forward");
    }
  }
}

TEST_F(LaunchRig, SpeedAndFlightTimeComeFromTheHorizontalDistanceAndTheDrop) {
  struct Case {
    Vec3 target;
    float angle;
  };
  const Case cases[] = {
      {origin + Vec3(0, -0.5f, 12), 0},     // the green: a level launch dropping 0.5
      {origin + Vec3(30, -0.5f, 40), 40},   // 50 away on the fairway
      {origin + Vec3(-20, 4.5f, 0), 60},    // onto a shelf 5 above the ball's base
  };
  for (const Case& c : cases) {
    Vec3 d = c.target - origin;
    float dist = glm::length(Vec3(d.x, 0, d.z));
    gc->SetTargetWithAngle(c.target, c.angle);
    float rad = c.angle * kr::kDeg2Rad;
    // The drop is passed as positive downwards, hence -d.y: the fairway case gives distance 50 and
    // drop 0.5, the shelf distance 20 and drop -4.5.
    float v = ProjectileMath::LaunchSpeed(dist, -d.y, 80, rad);
    EXPECT_FLOAT_EQ(gc->currentSpeed, v) << c.angle;
    EXPECT_FLOAT_EQ(gc->currentTimeOfFlight, ProjectileMath::TimeOfFlight(v, rad, -d.y, 80)) << c.angle;
  }
  gc->SetTargetWithAngle(origin + Vec3(0, -0.5f, 12), 0);
  // A level launch falls 0.5 in sqrt(2 * 0.5 / 80) = 1/√80 s, so covering 12 in that time takes 12
  // * √80, about 107.3. The 80 is the gravity set in SetUp.
  EXPECT_NEAR(gc->currentSpeed, 12 * std::sqrt(80.0f), 1e-3f) << "a putt is distance × √g";
}
