// Rigidbody: gravity, forces by mode, drag, kinematic moves and switches, teleports, sleep, bad input.
#include <cmath>

#include "platform/core/Node.h"
#include "platform/physics/PhysicsTestSupport.h"

using namespace kr;
using kr::test::PhysicsFixture;

namespace {
class RigidbodyTest : public PhysicsFixture {};
}  // namespace

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesTheNode) {
  Rigidbody* rb = Ball({0, 100, 0});
  Steps(50);
  // Semi-implicit Euler: v_n = g n dt, x_n = x0 + g dt^2 n(n+1)/2.
  EXPECT_NEAR(rb->GetVelocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(rb->GetNode()->GetPosition().y, 100.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(rb->GetNode()->GetPosition(), rb->GetPosition());
  EXPECT_EQ(rb->GetVelocity().x, 0.0f);
}

TEST_F(RigidbodyTest, RoomGravityAndTheGravitySwitch) {
  Physics::SetGravity({0, -80, 0});
  Rigidbody* rb = Ball({0, 100, 0});
  rb->SetUseGravity(false);
  Steps(10);
  EXPECT_EQ(rb->GetNode()->GetPosition().y, 100.0f);
  rb->SetUseGravity(true);
  Steps(10);
  EXPECT_NEAR(rb->GetVelocity().y, -16.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one step of AddForce((4,0,0)) on mass 2
  } cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 4.0f * 0.02f},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    Physics::Reset();
    scene = std::make_unique<Scene>("forces");
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetMass(2);
    rb->AddForce({4, 0, 0}, c.mode);
    Physics::Step(0.02f);
    EXPECT_NEAR(rb->GetVelocity().x, c.expected, 1e-5f) << "mode " << static_cast<int>(c.mode);
    // A force lasts one step only.
    Physics::Step(0.02f);
    EXPECT_NEAR(rb->GetVelocity().x, c.expected, 1e-5f) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, TorqueModesSpinABallByItsInertia) {
  // Solid ball radius 0.5, mass 2: I = 2/5 m r^2 = 0.2.
  struct Case {
    ForceMode mode;
    float expected;
  } cases[] = {
      {ForceMode::Force, 1.0f / 0.2f * 0.02f},
      {ForceMode::Acceleration, 1.0f * 0.02f},
      {ForceMode::Impulse, 1.0f / 0.2f},
      {ForceMode::VelocityChange, 1.0f},
  };
  for (const Case& c : cases) {
    Physics::Reset();
    scene = std::make_unique<Scene>("torques");
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    rb->SetMass(2);
    Physics::Step(0.02f);  // the body gets its shape (and inertia) in the first step
    rb->AddTorque({0, 1, 0}, c.mode);
    Physics::Step(0.02f);
    EXPECT_NEAR(rb->GetAngularVelocity().y, c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, ForceOffCentreAlsoSpins) {
  Rigidbody* rb = Ball({0, 0, 0});
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  rb->SetMass(2);
  Physics::Step(0.02f);
  // A push along z on the +x side: v = J/m, w = I^-1 (r x J) = (1,0,0) x (0,0,1) / 0.2.
  rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(rb->GetVelocity().z, 0.5f, 1e-5f);
  EXPECT_NEAR(rb->GetAngularVelocity().y, -5.0f, 1e-4f);
  EXPECT_NEAR(rb->GetAngularVelocity().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
  Rigidbody* rb = Ball({0, 0, 0});
  rb->SetUseGravity(false);
  rb->SetDrag(5);
  rb->SetVelocity({10, 0, 0});
  Physics::Step(0.02f);
  EXPECT_NEAR(rb->GetVelocity().x, 10.0f / (1.0f + 5 * 0.02f), 1e-4f);
  // Large drag (a bunker) slows hard but never reverses.
  rb->SetDrag(1000);
  Physics::Step(0.02f);
  EXPECT_GT(rb->GetVelocity().x, 0.0f);
  EXPECT_LT(rb->GetVelocity().x, 0.5f);
}

TEST_F(RigidbodyTest, MovingTheNodeTeleportsTheBody) {
  Physics::SetGravity({0, -80, 0});
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* rb = Ball({10, 0.5f, 0});
  rb->SetVelocity({20, 0, 0});
  Steps(10);
  ASSERT_GT(rb->GetNode()->GetPosition().x, 12.0f);
  // A reset puts the ball back on the tee by moving its node.
  rb->SetVelocity({0, 0, 0});
  rb->SetAngularVelocity({0, 0, 0});
  rb->GetNode()->SetPosition({-5, 0.5f, 3});
  Physics::Step(0.02f);
  Vec3 p = rb->GetNode()->GetPosition();
  EXPECT_NEAR(p.x, -5.0f, 1e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  // SetPosition does the same at once, and reads agree before any step.
  rb->SetPosition({2, 0.5f, 2});
  EXPECT_EQ(rb->GetPosition(), Vec3(2, 0.5f, 2));
  Physics::Step(0.02f);
  EXPECT_NEAR(rb->GetNode()->GetPosition().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsMovesAndPushesABall) {
  Physics::SetGravity({0, -80, 0});
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  Node* pusherNode = Box("Pusher", {-5, 1, 0}, {1, 2, 4});
  Rigidbody* pusher = pusherNode->AddComponent<Rigidbody>();
  pusher->SetKinematic(true);
  Rigidbody* ball = Ball({0, 0.5f, 0});
  Steps(20);
  EXPECT_EQ(pusherNode->GetPosition(), Vec3(-5, 1, 0));  // no gravity on a kinematic body
  for (int i = 0; i < 40; ++i) {
    pusher->MovePosition(pusherNode->GetPosition() + Vec3(0.2f, 0, 0));
    Physics::Step(0.02f);
  }
  EXPECT_NEAR(pusherNode->GetPosition().x, 3.0f, 1e-4f);
  EXPECT_GT(ball->GetNode()->GetPosition().x, 3.4f);  // pushed ahead of the pusher's face
  // A kinematic body moved by its node (a tween) pushes too.
  Vec3 before = ball->GetNode()->GetPosition();
  for (int i = 0; i < 20; ++i) {
    pusherNode->SetPosition(pusherNode->GetPosition() + Vec3(0.2f, 0, 0));
    Physics::Step(0.02f);
  }
  EXPECT_GT(ball->GetNode()->GetPosition().x, before.x + 2.0f);
}

TEST_F(RigidbodyTest, KinematicToDynamicStartsFromRest) {
  Physics::SetGravity({0, -80, 0});
  Rigidbody* rb = Ball({0, 50, 0});
  rb->SetKinematic(true);
  Steps(2);
  // Scripted motion fast enough that a derived velocity would fling the ball.
  for (int i = 0; i < 10; ++i) {
    rb->MovePosition(rb->GetNode()->GetPosition() + Vec3(5, 0, 0));
    Physics::Step(0.02f);
  }
  rb->SetKinematic(false);
  EXPECT_EQ(rb->GetVelocity(), Vec3(0.0f));
  Vec3 start = rb->GetNode()->GetPosition();
  Physics::Step(0.02f);
  Vec3 p = rb->GetNode()->GetPosition();
  EXPECT_NEAR(p.x, start.x, 1e-4f);
  EXPECT_NEAR(rb->GetVelocity().y, -1.6f, 1e-3f);
  // And back: a kinematic body ignores gravity and forces.
  rb->SetKinematic(true);
  rb->AddForce({100, 0, 0}, ForceMode::Impulse);
  Vec3 held = rb->GetNode()->GetPosition();
  Steps(5);
  EXPECT_EQ(rb->GetNode()->GetPosition(), held);
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesWhenPushed) {
  Physics::SetGravity({0, -80, 0});
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* rb = Ball({0, 0.5f, 0});
  Steps(150);
  EXPECT_TRUE(rb->IsSleeping());
  // Set down still, it stayed still: no creeping off on its own.
  EXPECT_NEAR(rb->GetNode()->GetPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->GetNode()->GetPosition().z, 0.0f, 1e-4f);
  EXPECT_EQ(rb->GetVelocity(), Vec3(0.0f));
  rb->SetVelocity({5, 0, 0});
  EXPECT_FALSE(rb->IsSleeping());
  Physics::Step(0.02f);
  EXPECT_GT(rb->GetNode()->GetPosition().x, 0.05f);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithAnError) {
  Rigidbody* rb = Ball({0, 0, 0});
  rb->GetNode()->name = "Cart";
  rb->SetMass(-1);
  EXPECT_EQ(rb->GetMass(), 1.0f);
  EXPECT_TRUE(HasError("Rigidbody on 'Cart': mass must be a positive number"));
  rb->SetDrag(std::nanf(""));
  EXPECT_EQ(rb->GetDrag(), 0.0f);
  EXPECT_TRUE(HasError("drag must be zero or more"));
  rb->SetVelocity({INFINITY, 0, 0});
  EXPECT_EQ(rb->GetVelocity(), Vec3(0.0f));
  EXPECT_TRUE(HasError("velocity is not finite"));
}

TEST_F(RigidbodyTest, FastBallDoesNotPassAThinWallWhenContinuous) {
  // Without continuous collision the same shot tunnels: the check below would catch a broken sweep.
  for (bool continuous : {false, true}) {
    Physics::Reset();
    scene = std::make_unique<Scene>("wall");
    Physics::SetGravity({0, -80, 0});
    Box("Wall", {0, 5, 0}, {1, 10, 20});
    Rigidbody* rb = Ball({-20, 5, 0});
    rb->SetUseGravity(false);
    rb->SetContinuous(continuous);
    rb->SetVelocity({150, 0, 0});
    Steps(30);
    float x = rb->GetNode()->GetPosition().x;
    if (continuous) EXPECT_LT(x, 0.0f) << "the ball went through the wall";
    else EXPECT_GT(x, 0.0f) << "a plain ball should tunnel at this speed; the test has lost its teeth";
  }
}

TEST_F(RigidbodyTest, ContinuousSettingsScaleWithTheBallRadius) {
  // A ball twice as big, half as thick a wall, still stopped.
  Box("Wall", {0, 5, 0}, {0.5f, 10, 20});
  Rigidbody* rb = Ball({-30, 5, 0}, 0.25f);
  rb->SetUseGravity(false);
  rb->SetContinuous(true);
  rb->SetVelocity({150, 0, 0});
  Steps(30);
  EXPECT_LT(rb->GetNode()->GetPosition().x, 0.0f);
}

TEST_F(RigidbodyTest, TurningKinematicPaddleSweepsTheBallAside) {
  // A windmill-style paddle turned about y by rotation alone, from code and through MoveRotation.
  Physics::SetGravity({0, -80, 0});
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  Node* paddle = Box("Paddle", {0, 1, 0}, {10, 2, 0.5f});
  Rigidbody* rb = paddle->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  Rigidbody* ball = Ball({4, 0.5f, 2});
  Steps(5);
  for (int i = 0; i < 25; ++i) {
    rb->MoveRotation(QuatFromEuler({0, -2.0f * (i + 1), 0}));
    Physics::Step(0.02f);
  }
  EXPECT_NEAR(paddle->GetEulerAngles().y, 310.0f, 0.05f);
  Vec3 p = ball->GetNode()->GetPosition();
  // The paddle's near arm swung through where the ball sat, pushing it round and out.
  EXPECT_GT(glm::length(Vec3(p.x, 0, p.z) - Vec3(4, 0, 2)), 0.5f);
  EXPECT_GT(glm::length(ball->GetVelocity()), 1.0f);
}
