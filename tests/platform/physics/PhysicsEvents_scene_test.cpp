// Physics in real frames: contact and trigger callbacks, bounce and roll tables, rest, and frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace kr;

namespace {

// Runs small scenes through whole engine frames and checks what colliding nodes hear and where
// bodies end up. A test hands a build function to Load, which goes through the scene manager, then
// Frames advances the engine 0.02 s at a time. EventLog components turn collision and trigger
// callbacks into strings such as enter:Floor, which the tests count and compare in order, while
// the fixture gathers logged errors. frameTrace is shared by all EventLogs: while it points at a
// vector they also append to it in call order, so it must be null again before that vector dies.
std::vector<std::string>* frameTrace = nullptr;

class EventLog : public Component {
 public:
  std::vector<std::string> events;
  // Whole collisions are kept for enters only, so a test can read contacts, impulse and relative
  // velocity after the step. The node pointers inside are good only while those nodes live.
  std::vector<Collision> enters;
  // Runs after the event is recorded, so a handler that destroys the other node still leaves its
  // line in the log.
  std::function<void(Collider*)> onTriggerEnter;
  void OnCollisionEnter(const Collision& c) override {
    Add("enter:" + c.node->name);
    enters.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { Add("stay:" + c.node->name); }
  void OnCollisionExit(const Collision& c) override { Add("exit:" + c.node->name); }
  void OnTriggerEnter(Collider* other) override {
    Add("trigger-enter:" + other->GetNode()->name);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider* other) override { Add("trigger-stay:" + other->GetNode()->name); }
  void OnTriggerExit(Collider* other) override { Add("trigger-exit:" + other->GetNode()->name); }
  void FixedUpdate() override {
    // Goes to the trace but not to events, so checks over events see nothing but contact and
    // trigger callbacks.
    if (frameTrace) frameTrace->push_back("fixed");
  }
  void Update() override {
    if (frameTrace) frameTrace->push_back("update");
  }
  // Matches the whole string: enter:Ball does not count trigger-enter:Ball, which keeps solid and
  // trigger contacts apart.
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

 private:
  void Add(std::string e) {
    // The trace takes its copy first, because the next line moves the string away.
    if (frameTrace) frameTrace->push_back(e);
    events.push_back(std::move(e));
  }
};

// Fails on each landing, to show that one broken component does not silence the others on its
// node.
class Thrower : public Component {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("bad landing"); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    // At 0.02 s a step this adds 1.6 units/s of fall per step, so drops finish within a few dozen
    // frames.
    Physics::SetGravity({0, -80, 0});
    // The callback holds this, so TearDown has to unsubscribe before the fixture goes away.
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    // Cleared before the reset, so that no EventLog can write into a test's local vector that is
    // already gone.
    frameTrace = nullptr;
    Engine::Get().Reset();
  }
  // Builds the scene through the scene manager, as the game does.
  void Load(std::function<void(Scene&)> build) {
    SceneManager::Get().RegisterScene("PhysicsTestRoom", std::move(build));
    ASSERT_TRUE(SceneManager::Get().LoadScene("PhysicsTestRoom"));
    // Borrowed from the scene manager; the fixture never deletes it.
    scene = SceneManager::Get().GetActiveScene();
  }
  void Frames(int n) {
    // One frame is one fixed step here, so 50 frames make a second of simulated time.
    for (int i = 0; i < n; ++i) Engine::Get().Frame(0.02);
  }
  // Has no Rigidbody, so it stays put. The size is the full extent: height 1 centred at y = -0.5
  // puts the top face at y = 0.
  static Node* Box(Scene& s, const std::string& name, Vec3 p, Vec3 size, PhysicsMaterial m = {}) {
    Node* n = s.CreateNode(name);
    n->SetPosition(p);
    auto* b = n->AddComponent<BoxCollider>();
    b->size = size;
    b->material = m;
    return n;
  }
  // Keeps the collider's default radius. The tests rest such a ball on a floor at y = 0 with its
  // centre at y = 0.5.
  static Node* Ball(Scene& s, const std::string& name, Vec3 p, PhysicsMaterial m = {}) {
    Node* n = s.CreateNode(name);
    n->tag = "Ball";
    n->SetPosition(p);
    n->AddComponent<SphereCollider>()->material = m;
    n->AddComponent<Rigidbody>()->SetContinuous(true);
    return n;
  }
  // Gives null for a node that is gone, and takes paths such as Ball/Sensor for children.
  Node* Get(const char* name) const { return scene->Find(name); }
  // Uses the found node directly, as BodyOf does, so the name must belong to a live node.
  EventLog* LogOf(const char* name) const { return Get(name)->GetComponent<EventLog>(); }
  Rigidbody* BodyOf(const char* name) const { return Get(name)->GetComponent<Rigidbody>(); }

  Scene* scene = nullptr;
  std::vector<std::string> errors;
  int token = 0;
};

}  // namespace

TEST_F(PhysicsScene, DroppedBallEntersOnceThenStaysWithPointsNormalsAndImpulse) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20})->AddComponent<EventLog>();
    Ball(s, "Ball", {0, 5, 0})->AddComponent<EventLog>();
  });
  // The centre falls from 5 to 0.5. At gravity 80 that takes sqrt(2 * 4.5 / 80), about 0.34 s or
  // 17 steps, which leaves about 83 steps of contact, well over the 60 stays asked for below.
  Frames(100);
  EventLog* ball = LogOf("Ball");
  // An assert, because the code below steps past the found entry and reads enters[0].
  ASSERT_EQ(ball->Count("enter:Floor"), 1);
  EXPECT_EQ(ball->Count("exit:Floor"), 0);
  // After the landing every step is a stay.
  auto first = std::find(ball->events.begin(), ball->events.end(), "enter:Floor");
  EXPECT_EQ(first, ball->events.begin());
  EXPECT_TRUE(std::all_of(first + 1, ball->events.end(), [](auto& e) { return e == "stay:Floor"; }));
  EXPECT_GT(ball->Count("stay:Floor"), 60);

  const Collision& hit = ball->enters[0];
  EXPECT_EQ(hit.node, Get("Floor"));
  // The collision names the other side's body, and the floor has none.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(p.point.y, 0.0f, 0.3f);
    EXPECT_EQ(p.thisCollider, Get("Ball")->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider, Get("Floor")->GetComponent<Collider>());
  }
  // Landing at sqrt(2 g h) ~ 26.8 with no bounce: the impulse is about m v, pushing the ball up.
  EXPECT_GT(hit.impulse.y, 15.0f);
  EXPECT_LT(hit.impulse.y, 35.0f);
  EXPECT_GT(hit.relativeVelocity.y, 20.0f);

  EventLog* floor = LogOf("Floor");
  // The floor hears the same landing from its own side, so normal, impulse and relative velocity
  // all change sign.
  ASSERT_EQ(floor->Count("enter:Ball"), 1);
  EXPECT_EQ(floor->enters[0].rigidbody, BodyOf("Ball"));
  EXPECT_NEAR(floor->enters[0].contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_LT(floor->enters[0].impulse.y, -15.0f);
  EXPECT_LT(floor->enters[0].relativeVelocity.y, -20.0f);
}

TEST_F(PhysicsScene, RollingOffALedgeExitsOnceAndLandsBelow) {
  Load([](Scene& s) {
    // The top is at y = 5 and the edge at x = 5. At 8 units/s the ball gets there in about 0.63 s
    // and needs about 0.35 s more to fall 5 units, so 150 frames are plenty.
    Box(s, "Table", {0, 4.5f, 0}, {10, 1, 4});
    Box(s, "Floor", {0, -0.5f, 0}, {100, 1, 100});
    Ball(s, "Ball", {0, 5.5f, 0})->AddComponent<EventLog>();
  });
  // Lets the ball settle and record its contact with the table before it is pushed.
  Frames(10);
  BodyOf("Ball")->SetVelocity({8, 0, 0});
  Frames(150);
  EventLog* ball = LogOf("Ball");
  EXPECT_EQ(ball->Count("enter:Table"), 1);
  EXPECT_EQ(ball->Count("exit:Table"), 1);
  EXPECT_EQ(ball->Count("enter:Floor"), 1);
  auto exit = std::find(ball->events.begin(), ball->events.end(), "exit:Table");
  auto land = std::find(ball->events.begin(), ball->events.end(), "enter:Floor");
  // With both events present, as the counts above check, comparing the iterators compares their
  // order in the log.
  EXPECT_LT(exit, land);
}

TEST_F(PhysicsScene, BallThroughATriggerEntersAndExitsOnceEach) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {100, 1, 10});
    // Spans x from 8 to 12. With a ball radius of 0.5 the overlap lasts from about 7.5 to 12.5,
    // some 25 steps at 0.2 units a step.
    Node* zone = Box(s, "Zone", {10, 1, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>();
    Ball(s, "Ball", {0, 0.5f, 0})->AddComponent<EventLog>();
  });
  Frames(5);
  BodyOf("Ball")->SetVelocity({10, 0, 0});
  Frames(150);
  EventLog* zone = LogOf("Zone");
  EventLog* ball = LogOf("Ball");
  EXPECT_EQ(zone->Count("trigger-enter:Ball"), 1);
  EXPECT_EQ(zone->Count("trigger-exit:Ball"), 1);
  // About 5 units of zone (with the ball's diameter) at ~10 units/s: a few dozen steps inside.
  EXPECT_GT(zone->Count("trigger-stay:Ball"), 10);
  EXPECT_EQ(ball->Count("trigger-enter:Zone"), 1);
  EXPECT_EQ(ball->Count("trigger-exit:Zone"), 1);
  // The trigger does not push: the ball leaves on the far side.
  EXPECT_GT(Get("Ball")->GetPosition().x, 15.0f);
  // Rolling the whole way kept one contact with the floor, never flickering.
  EXPECT_EQ(ball->Count("enter:Floor"), 1);
  EXPECT_EQ(ball->Count("exit:Floor"), 0);
}

TEST_F(PhysicsScene, TriggerFlagSwitchesAtRunTime) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {100, 1, 10});
    // The near face is at x = 9.5, so while the gate is solid the ball's centre gets no further
    // than about 9.
    Box(s, "Gate", {10, 1, 0}, {1, 2, 10})->AddComponent<EventLog>();
    Ball(s, "Ball", {0, 0.5f, 0})->AddComponent<EventLog>();
  });
  Frames(5);
  BodyOf("Ball")->SetVelocity({10, 0, 0});
  Frames(100);
  EXPECT_LT(Get("Ball")->GetPosition().x, 10.0f);  // solid: blocked
  EXPECT_EQ(LogOf("Gate")->Count("enter:Ball"), 1);
  Get("Gate")->GetComponent<BoxCollider>()->SetTrigger(true);
  // Pushed again because the solid gate has already stopped the first run.
  BodyOf("Ball")->SetVelocity({10, 0, 0});
  Frames(100);
  EXPECT_GT(Get("Ball")->GetPosition().x, 11.0f);  // a trigger now: through
  EXPECT_EQ(LogOf("Gate")->Count("trigger-enter:Ball"), 1);
  EXPECT_EQ(LogOf("Gate")->Count("trigger-exit:Ball"), 1);
  EXPECT_EQ(LogOf("Ball")->Count("trigger-enter:Gate"), 1);
}

TEST_F(PhysicsScene, ATriggerRidingOnTheBallSensesWhatItNears) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {100, 1, 10});
    Box(s, "Post", {10, 1, 0}, {1, 2, 1});
    Node* ball = Ball(s, "Ball", {0, 0.5f, 0});
    ball->AddComponent<EventLog>();
    // Has a collider but no Rigidbody of its own, so it attaches to the body on its parent.
    Node* sensor = ball->CreateChild("Sensor");
    auto* range = sensor->AddComponent<SphereCollider>();
    range->radius = 2.0f;
    range->SetTrigger(true);
    sensor->AddComponent<EventLog>();
  });
  Frames(5);
  // The sensor is part of the ball's body: it never senses the ball itself.
  EXPECT_EQ(LogOf("Ball")->Count("trigger-enter:Sensor"), 0);
  EXPECT_EQ(Get("Ball/Sensor")->GetComponent<SphereCollider>()->GetAttachedRigidbody(), BodyOf("Ball"));
  BodyOf("Ball")->SetVelocity({6, 0, 0});
  // Minus one means not sensed yet. The ball starts at x = 0 and moves toward positive x, so no
  // real reading is negative.
  float atEnter = -1;
  for (int i = 0; i < 100 && atEnter < 0; ++i) {
    // One frame at a time, so the reading is at most about 0.12 units late at 6 units/s. Contact
    // is due at 10 - 0.5 - 2 = 7.5, and the 0.3 tolerance covers the delay.
    Frames(1);
    if (Get("Ball/Sensor")->GetComponent<EventLog>()->Count("trigger-enter:Post") == 1) atEnter = Get("Ball")->GetPosition().x;
  }
  // Sensed about two units out (sensor radius 2, post half-width 0.5), well before the ball touches it.
  EXPECT_NEAR(atEnter, 7.5f, 0.3f);
  EXPECT_EQ(LogOf("Ball")->Count("enter:Post"), 0);
  // The body's own node hears its sensor too, as one of the nodes involved.
  EXPECT_EQ(LogOf("Ball")->Count("trigger-enter:Post"), 1);
}

TEST_F(PhysicsScene, CallbacksMayDestroyOrDeactivateWhatTheyTouch) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {100, 1, 10});
    Node* cup = Box(s, "Cup", {10, 1, 0}, {2, 2, 2});
    cup->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* log = cup->AddComponent<EventLog>();
    // The cup takes the ball: it is gone at the end of the frame.
    log->onTriggerEnter = [](Collider* other) { Node::Destroy(other->GetNode()); };
    Node* zone = Box(s, "Zone", {-10, 1, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>();
    Ball(s, "Ball", {0, 0.5f, 0});
    // Starts inside the zone, so it enters without being pushed.
    Ball(s, "Other", {-10, 0.5f, 0});
  });
  Frames(5);
  BodyOf("Ball")->SetVelocity({10, 0, 0});
  // The ball meets the cup at about x = 8.5, after some 43 frames, so the destruction is long done
  // by the checks.
  Frames(100);
  // The node can no longer be found, so from here on only the cup's log may be asked about the
  // ball.
  EXPECT_EQ(Get("Ball"), nullptr);
  EXPECT_EQ(LogOf("Cup")->Count("trigger-enter:Ball"), 1);
  EXPECT_EQ(LogOf("Cup")->Count("trigger-exit:Ball"), 0);  // a freed collider takes its pairs along
  // Deactivated while inside: the survivor hears the exit.
  EXPECT_EQ(LogOf("Zone")->Count("trigger-enter:Other"), 1);
  // Unlike destruction, deactivation keeps the node, and the zone is told that it left.
  Get("Other")->SetActive(false);
  Frames(2);
  EXPECT_EQ(LogOf("Zone")->Count("trigger-exit:Other"), 1);
  Get("Other")->SetActive(true);
  Frames(2);
  // Coming back to life in the same place counts as a fresh entry, which makes two in all.
  EXPECT_EQ(LogOf("Zone")->Count("trigger-enter:Other"), 2);
}

TEST_F(PhysicsScene, AThrowingCallbackIsLoggedAndOthersStillHearIt) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Node* ball = Ball(s, "Ball", {0, 2, 0});
    // Sits on the same node as the log and is added ahead of it, yet the log must still record the
    // landing.
    ball->AddComponent<Thrower>();
    ball->AddComponent<EventLog>();
  });
  // The ball falls 1.5 units in about 0.2 s, or 10 steps, so the throw happens well within these
  // frames.
  EXPECT_NO_THROW(Frames(40));
  EXPECT_EQ(LogOf("Ball")->Count("enter:Floor"), 1);
  // One message has to carry the callback's name, the exception's text and the node's name in
  // quotes, enough to find the faulty component.
  bool logged = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("OnCollisionEnter") != std::string::npos && e.find("bad landing") != std::string::npos &&
           e.find("'Ball'") != std::string::npos;
  });
  EXPECT_TRUE(logged);
}

TEST_F(PhysicsScene, CallbacksComeInsideTheFixedStepBeforeUpdate) {
  std::vector<std::string> trace;
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Hangs 0.02 above its resting height. One step of gravity can carry it about 0.032, so
    // contact comes almost at once, and the first traced step may be an enter or a stay.
    Ball(s, "Ball", {0, 0.52f, 0})->AddComponent<EventLog>();
  });
  Engine::Get().Frame(0.02);  // Start runs
  // Tracing starts after the first frame, so that frame's events stay out of the expected order.
  frameTrace = &trace;
  Engine::Get().Frame(0.02);
  Engine::Get().Frame(0.02);
  frameTrace = nullptr;
  // Guards the fixed indexes and the last-three slice below.
  ASSERT_GE(trace.size(), 5u);
  // Two frames of one fixed step each: the step's callbacks sit between FixedUpdate and Update.
  std::vector<std::string> expectedTail = {"fixed", "stay:Floor", "update"};
  ASSERT_EQ(trace[0], "fixed");
  EXPECT_TRUE(trace[1] == "enter:Floor" || trace[1] == "stay:Floor") << trace[1];
  EXPECT_EQ(trace[2], "update");
  EXPECT_EQ(std::vector<std::string>(trace.end() - 3, trace.end()), expectedTail);
}

TEST_F(PhysicsScene, BounceHeightsFollowRestitution) {
  const float restitutions[] = {0.0f, 0.3f, 0.6f, 0.9f};
  Load([&](Scene& s) {
    for (int i = 0; i < 4; ++i) {
      PhysicsMaterial m;
      m.restitution = restitutions[i];
      m.bounceCombine = PhysicsCombine::Maximum;  // the floor decides
      std::string lane = std::to_string(i);
      // Floors 8 wide stand 10 apart, so each ball has a lane to itself and cannot disturb its
      // neighbours.
      Box(s, "Floor" + lane, {i * 10.0f, -0.5f, 0}, {8, 1, 8}, m);
      Ball(s, "Ball" + lane, {i * 10.0f, 10.5f, 0});
    }
  });
  float best[4] = {0, 0, 0, 0};
  bool landed[4] = {false, false, false, false};
  float last[4] = {10.5f, 10.5f, 10.5f, 10.5f};
  // The drop takes sqrt(2 * 10 / 80) = 0.5 s and the highest first bounce peaks about 0.45 s
  // later, so 3 s covers every lane.
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    for (int i = 0; i < 4; ++i) {
      float y = Get(("Ball" + std::to_string(i)).c_str())->GetPosition().y;
      // A ball lands at about 40 units/s, or 0.8 units a frame, so it may bounce between two
      // samples without ever being seen near the floor. A rise gives it away.
      if (!landed[i] && y > last[i]) landed[i] = true;  // going up: it has bounced
      // A ball that does not bounce never rises, so being close to the floor counts as landed too.
      if (landed[i] || y < 0.6f) landed[i] = true;
      // Recorded only after landing, or the starting height would win. Taking off the radius of
      // 0.5 gives the height above the floor.
      if (landed[i]) best[i] = std::max(best[i], y - 0.5f);
      last[i] = y;
    }
  }
  // Dropped from 10 above the floor: bounce heights rise with restitution (about e^2 of the drop).
  EXPECT_LT(best[0], 0.1f);
  EXPECT_LT(best[0], best[1]);
  EXPECT_LT(best[1], best[2]);
  EXPECT_LT(best[2], best[3]);
  // 0.9 squared is 0.81, or 8.1 of the 10 units; for 0.3 it is 0.09, or 0.9 units. The margins
  // allow for sampling once a frame.
  EXPECT_NEAR(best[3], 0.81f * 10.0f, 2.0f);
  EXPECT_NEAR(best[1], 0.09f * 10.0f, 0.6f);
}

TEST_F(PhysicsScene, GroundsRollInOrderGreenFairwayRoughBunker) {
  // Listed from least to most resistance. The distance checks below rely on this order, with index
  // 0 the green.
  struct Ground {
    const char* name;
    float rollingFriction;
    float drag;
  } grounds[] = {{"Green", 0.02f, 0.0f}, {"Fairway", 0.06f, 0.2f}, {"Rough", 0.15f, 1.0f}, {"Bunker", 0.5f, 6.0f}};
  PhysicsMaterial ball;
  ball.rollingFriction = 0.02f;
  Load([&](Scene& s) {
    for (int i = 0; i < 4; ++i) {
      PhysicsMaterial m;
      m.rollingFriction = grounds[i].rollingFriction;
      m.drag = grounds[i].drag;
      // Runs from z = -10 to 210, which leaves a ball starting at z = 0 a long way to roll before
      // the end.
      Box(s, grounds[i].name, {i * 10.0f, -0.5f, 100}, {8, 1, 220}, m);
      Ball(s, (std::string("Ball") + grounds[i].name).c_str(), {i * 10.0f, 0.5f, 0}, ball);
    }
  });
  Frames(10);
  for (auto& g : grounds) BodyOf((std::string("Ball") + g.name).c_str())->SetVelocity({0, 0, 20});
  Frames(600);
  float distance[4];
  for (int i = 0; i < 4; ++i) {
    std::string name = std::string("Ball") + grounds[i].name;
    distance[i] = Get(name.c_str())->GetPosition().z;
    // The distances are final only if the ball has gone to sleep.
    EXPECT_TRUE(BodyOf(name.c_str())->IsSleeping()) << name << " still moving after 12 s";
  }
  EXPECT_GT(distance[0], distance[1]);
  EXPECT_GT(distance[1], distance[2]);
  EXPECT_GT(distance[2], distance[3]);
  EXPECT_LT(distance[3], distance[0] * 0.25f) << "a bunker should nearly stop the ball";
  EXPECT_GT(distance[3], 0.5f);
}

TEST_F(PhysicsScene, BallComesToRestOnTheFloorAndInACorner) {
  PhysicsMaterial ballMaterial;
  ballMaterial.rollingFriction = 0.02f;
  PhysicsMaterial wall;
  wall.restitution = 0.5f;
  // A lively floor: one step of gravity must not make a resting ball hop on it.
  PhysicsMaterial floor = ballMaterial;
  // Gravity adds 1.6 units/s in one step. Half of that returned as a bounce would be a 0.8 units/s
  // hop at every step, and the ball would never sleep.
  floor.restitution = 0.5f;
  floor.bounceCombine = PhysicsCombine::Maximum;
  Load([&](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {200, 1, 200}, floor);
    // The inner face is at x = 29.5 and that of WallZ at z = 39.5, so a ball of radius 0.5 fits
    // into the corner with its centre at about (29, 39). The checks below allow one unit short of
    // that.
    Box(s, "WallX", {30, 5, 20}, {1, 10, 40}, wall);
    Box(s, "WallZ", {20, 5, 40}, {20, 10, 1}, wall);
    Ball(s, "Open", {-40, 0.5f, 0}, ballMaterial);
    Ball(s, "Corner", {20, 0.5f, 30}, ballMaterial);
  });
  Frames(5);
  BodyOf("Open")->SetVelocity({0, 0, 15});
  BodyOf("Corner")->SetVelocity({12, 0, 12});
  for (const char* name : {"Open", "Corner"}) {
    int frames = 0;
    // Both balls move during either wait, so the second loop may have little left to do. The cap
    // of 1000 frames is 20 s.
    while (!BodyOf(name)->IsSleeping() && frames < 1000) {
      Frames(1);
      frames++;
    }
    ASSERT_LT(frames, 1000) << name << " never came to rest";
  }
  EXPECT_GT(Get("Open")->GetPosition().z, 5.0f);
  Vec3 c = Get("Corner")->GetPosition();
  EXPECT_GT(c.x, 28.0f);  // settled into the corner
  EXPECT_GT(c.z, 38.0f);
  Vec3 open = Get("Open")->GetPosition();
  Frames(250);  // five more seconds: not a hair of creep
  // Compared without tolerance: a sleeping body has to keep its position exactly.
  EXPECT_EQ(Get("Open")->GetPosition(), open);
  EXPECT_EQ(Get("Corner")->GetPosition(), c);
}
