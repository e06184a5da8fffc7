// The force and motion props in a small test room: each rule seen on the ball in a real hole.
#include <fstream>
#include <sstream>

#include "hole/HoleTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "props/BeltConveyor.h"
#include "props/BeltStripes.h"
#include "props/FallObject.h"
#include "props/FlagForceColliders.h"
#include "props/ForceColliders.h"
#include "props/MovableInterior.h"
#include "props/ShooterController.h"
#include "props/SurpriseController.h"
#include "scenes/HoleScene.h"

using holetest::HoleFixture;
using kr::Vec3;

namespace {

// Reads the whole room file through its stream buffer. A file that cannot be opened comes back as
// an empty string, with no error raised here.
std::string PropsRoom() {
  std::ifstream in(std::string(KR_TEST_DIR) + "/hole/rooms/MotionProps.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every test starts with a freshly loaded props room and the ball on its tee. The tests place the
// ball with Throw, advance time with Steps, and read the outcome from the ball's rigid body or
// from the prop itself, so the numbers depend on how many steps have passed.
class MotionProps : public HoleFixture {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step a frame
  void SetUp() override {
    HoleFixture::SetUp();
    Load(PropsRoom());
    // The flag's root is the room node that Object searches by name. It can be read only after
    // Load, which builds the hole.
    room = gc->holeFlag->GetRoot();
  }
  // Frames are fed exactly one physics step each, so step counts convert directly to time: 60
  // steps are 1.2 simulated seconds, 15 are 0.3.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) kr::Engine::Get().Frame(kStep);
  }
  // A missing name is reported but does not stop the test. The null goes back to the caller, and
  // callers use the result at once, so a name must exist in the room file.
  kr::Node* Object(const char* name) {
    kr::Node* n = room->Find(name);
    EXPECT_NE(n, nullptr) << name;
    return n;
  }
  // Replaces the ball's whole motion. Spin is cleared too, since spin left from an earlier throw
  // would turn into speed at the next contact and disturb the velocity being measured.
  void Throw(const Vec3& at, const Vec3& velocity) {
    ball->rigid->SetPosition(at);
    ball->rigid->SetVelocity(velocity);
    ball->rigid->SetAngularVelocity(Vec3(0.0f));
  }
  Vec3 V() const { return ball->rigid->GetVelocity(); }
  // Past the props' first second, so launchers and falling objects are armed.
  void Armed() { Steps(60); }

  kr::Node* room = nullptr;
};

}  // namespace

TEST_F(MotionProps, EachKindIsBuiltFromTheRoomFileWithItsDefaults) {
  auto* belt = Object("BeltVolume")->GetComponent<BeltConveyor>();
  ASSERT_NE(belt, nullptr);
  EXPECT_EQ(belt->speed, 1000.0f);
  EXPECT_EQ(belt->dir, Vec3(1, 0, 0));
  auto* tread = Object("Treadmill")->GetComponent<BeltConveyor>();
  ASSERT_NE(tread, nullptr);
  EXPECT_EQ(tread->speed, 200.0f);
  EXPECT_EQ(tread->dir, Vec3(0, 0, 1));
  auto* pad = Object("Pad")->GetComponent<ForceColliders>();
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->downForce, 0.5f);
  auto* shooter = Object("Launcher")->GetComponent<ShooterController>();
  ASSERT_NE(shooter, nullptr);
  EXPECT_EQ(shooter->dir, Vec3(0, 1, 1));
  EXPECT_EQ(shooter->pow, 1.0f);
  EXPECT_FALSE(shooter->started);
  // The launcher above has dir (0, 1, 1) and pow 1, while a bare controller has zeros. So those
  // values come from building the room and not from the class itself.
  ShooterController fresh;
  EXPECT_EQ(fresh.dir, Vec3(0.0f));
  EXPECT_EQ(fresh.pow, 0.0f);
  ASSERT_NE(Object("Vase")->GetComponent<FallObject>(), nullptr);
  ASSERT_NE(Object("Stool")->GetComponent<MovableInterior>(), nullptr);
  // Every cup has its pole, and the pole its sound.
  kr::Node* pole = gc->holeFlag->Find("PoleVolume");
  ASSERT_NE(pole, nullptr);
  EXPECT_NE(pole->GetComponent<FlagForceColliders>(), nullptr);
  EXPECT_NE(pole->GetComponent<kr::AudioSource>(), nullptr);
  EXPECT_NE(pole->layer, HoleScene::kMarkerLayer);
}

TEST_F(MotionProps, AConveyorWithTheDefaultsPushesAlongXByItsForceEveryStepTheBallStaysIn) {
  // In the air inside the volume nothing but gravity and the belt acts: each step adds force × step / mass.
  Throw(Vec3(35, 15, 0), Vec3(0.0f));
  Steps(2);  // the step it enters on only starts the stay
  // The step enters twice: speed × step gives the force, 1000 × 0.02 = 20, and that force acts for
  // one more step's time on the ball's mass.
  const float perStep = 1000 * kStep * kStep / HoleScene::kBallMass;  // 20 × 0.02 / 0.05 = 8
  for (int i = 0; i < 4; ++i) {
    // Each step is judged by its own gain, so speed collected earlier does not matter. At 8 more
    // per step the ball moves less than 3 units in the whole loop and stays in the volume.
    const Vec3 before = V();
    Steps(1);
    EXPECT_NEAR(V().x - before.x, perStep, 1e-3f) << "step " << i;
    EXPECT_NEAR(V().z, 0.0f, 1e-4f);
  }
  // Out of the volume (above it), the push stops: the step after carries the last push, then none.
  Throw(Vec3(40, 30, 0), Vec3(3, 0, 0));
  Steps(1);
  EXPECT_NEAR(V().x, 3.0f + perStep, 1e-3f);
  Steps(3);
  // Still 3 + 8 = 11 three steps later. A belt that went on pushing would have made it 35.
  EXPECT_NEAR(V().x, 3.0f + perStep, 1e-3f);
}

TEST_F(MotionProps, AConveyorPushesOnlyTheBall) {
  kr::Node* crate = room->CreateChild("Crate");
  crate->SetPosition(Vec3(40, 15, 3));
  crate->AddComponent<kr::BoxCollider>()->size = Vec3(1.0f);
  auto* body = crate->AddComponent<kr::Rigidbody>();
  // The crate has the ball's mass and no gravity, so a push would show as the same 8 per step, and
  // exactly zero means it was never pushed.
  body->SetMass(HoleScene::kBallMass);
  body->SetUseGravity(false);
  Steps(6);
  EXPECT_EQ(body->GetVelocity(), Vec3(0.0f));
}

TEST_F(MotionProps, ATreadmillCarriesABallThatRollsOnItAndShowsItsBeltRunning) {
  ASSERT_TRUE(UntilRest());
  auto* tread = Object("Treadmill")->GetComponent<BeltConveyor>();
  Throw(Vec3(0, 0.52f, 30), Vec3(0.0f));
  // Twenty steps are 0.4 s, in which 16 units/s² would give about 6.4. The bound of 4 leaves room
  // for landing and gaining grip.
  Steps(20);
  // 200 × step of force on the wood's rolling grip: about 16 units/s more every second.
  EXPECT_GT(V().z, 4.0f) << "pushed along +z by contact";
  EXPECT_NEAR(V().x, 0.0f, 0.05f);
  EXPECT_TRUE(tread->carrying);
  // Its stripes run the way it pushes and wrap within the belt.
  kr::Node* stripe = Object("Treadmill")->Find("Stripe0");
  ASSERT_NE(stripe, nullptr);
  const float z0 = stripe->GetLocalPosition().z;
  Steps(5);
  const float z1 = stripe->GetLocalPosition().z;
  // The belt runs from -15 to 15. A stripe at 14 that advances by 2 reappears at -14, a drop of
  // 28, so a drop of more than 20 can only be a wrap. A stripe creeping backwards fails both
  // halves of the check.
  EXPECT_TRUE(z1 > z0 || z1 < z0 - 20) << z0 << " -> " << z1 << ": forward, or wrapped to the start";
  EXPECT_LE(std::abs(z1), 15.0f);
}

TEST_F(MotionProps, ABeltOnARampCarriesTheBallUpItsSlopeAndRunsItsStripesThere) {
  ASSERT_TRUE(UntilRest());
  auto* ramp = Object("Ramp")->GetComponent<BeltConveyor>();
  // Low on the slope (the wedge rises 4 over 24 along +z from z 28).
  Throw(Vec3(-40, 0.5f + 4.0f * 3 / 24 + 0.05f, 31), Vec3(0.0f));
  // At z 31 the slope has risen 4 × 3 / 24 = 0.5, so the ball starts at y 1.05. The extra 0.05
  // lets it drop onto the belt instead of starting inside it, and these steps give it time to
  // land.
  Steps(10);
  EXPECT_TRUE(ramp->carrying) << "the ramp's slope is a part of its own; its contacts must still reach the belt";
  // Taken after the landing, so the gain checked below is the belt's carrying alone. Without the
  // belt the ball would roll back towards smaller z.
  const float z0 = ball->rigid->GetPosition().z;
  Steps(40);
  EXPECT_GT(ball->rigid->GetPosition().z, z0 + 2) << "carried up the slope";
  EXPECT_NE(Object("Ramp")->Find("Slope/Stripe0"), nullptr) << "the stripes run on the slope";
}

TEST(BeltStripesPlacement, StripesWrapInsideTheBeltWhicheverWayItRuns) {
  for (float travel : {0.0f, 1.0f, 29.5f, 31.0f, -4.0f, 1000.25f})
    for (int i = 0; i < 10; ++i) {
      // The travels cover standing still, just under and just over one belt length of 30, many
      // lengths, and running backwards. The negative one matters because a plain C++ remainder
      // keeps the sign and would put a stripe before the belt's start. The range is half open, so
      // 15 itself must come out as -15.
      float at = BeltStripes::StripeAt(i, travel, 15);
      EXPECT_GE(at, -15.0f);
      EXPECT_LT(at, 15.0f);
    }
  // These two differences hold only because neither stripe wraps between the compared positions.
  EXPECT_NEAR(BeltStripes::StripeAt(0, 1, 15) - BeltStripes::StripeAt(0, 0, 15), 1.0f, 1e-5f);
  EXPECT_NEAR(BeltStripes::StripeAt(1, 0, 15) - BeltStripes::StripeAt(0, 0, 15), BeltStripes::kSpacing, 1e-5f);
}

TEST_F(MotionProps, APadTakesItsShareOfTheVelocityOnEveryEntryAndNothingWhileInside) {
  auto* pad = Object("Pad")->GetComponent<ForceColliders>();
  struct Case {
    float downForce;
    float keeps;
  } cases[] = {{0.5f, 0.5f}, {0.25f, 0.75f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
  // Flying in at +x from outside its −x side, high in the air; steps until it is well inside.
  auto flyIn = [&](float speed) {
    // At speed 40 a step covers 0.8, so six steps reach at most x -41.2: past the near side, but
    // not out of the far one.
    Throw(Vec3(-46, 15, 0), Vec3(speed, 0, 0));
    for (int i = 0; i < 6; ++i) Steps(1);
  };
  for (const Case& c : cases) {
    pad->downForce = c.downForce;
    flyIn(40);
    // With downForce 0.25 the ball keeps 40 × 0.75 = 30. If the pad acted again on the next step
    // inside, it would already be down to 22.5.
    EXPECT_NEAR(V().x, 40 * c.keeps, 1e-3f) << "downForce " << c.downForce << ": once, and nothing while inside";
    EXPECT_LT(BallPos().x, -35.5f) << "still inside";
  }
  // Entering twice halves twice: out above it, and in again.
  pad->downForce = 0.5f;
  flyIn(40);
  // The ball keeps its speed while it is moved out above the pad, so the second flight starts with
  // what the first entry left: 40, then 20, then 10.
  Throw(Vec3(-40, 30, 0), V());
  Steps(2);
  flyIn(V().x);
  EXPECT_NEAR(V().x, 10, 1e-3f);
}

TEST_F(MotionProps, TheBallTouchingThePoleStopsDeadAndThePoleSoundsEachTime) {
  kr::Node* pole = gc->holeFlag->Find("PoleVolume");
  auto* audio = pole->GetComponent<kr::AudioSource>();
  const Vec3 cup = gc->holeFlag->GetPosition();
  for (int hit = 1; hit <= 2; ++hit) {
    // Counted afresh for each hit, so a touch must play exactly one sound, and the second touch
    // must play its own.
    const uint64_t plays = audio->PlayCount();
    // At 60 the ball covers 1.2 per step, so three steps would carry it 3.6, past the pole 3 units
    // away, if nothing held it.
    Throw(cup + Vec3(-3, 6, 0), Vec3(60, 0, 0));
    Steps(3);
    EXPECT_NEAR(V().x, 0.0f, 1e-4f) << "hit " << hit;
    EXPECT_NEAR(BallPos().x, cup.x, 0.7f) << "held at the pole";
    EXPECT_EQ(audio->PlayCount(), plays + 1);
    // Taken well clear for two steps so that the contact ends. The next throw then counts as a new
    // touch.
    Throw(cup + Vec3(-10, 6, 0), Vec3(0.0f));
    Steps(2);
  }
}

TEST_F(MotionProps, ALauncherReplacesTheBallsVelocityWithItsImpulse) {
  auto* shooter = Object("Launcher")->GetComponent<ShooterController>();
  Armed();
  ASSERT_TRUE(shooter->started);
  const Vec3 launch = shooter->dir * shooter->pow / HoleScene::kBallMass;  // (0, 20, 20)
  // Dropped onto its top slow or fast, from aside or straight: the launch is the same.
  for (Vec3 incoming : {Vec3(0, -5, 0), Vec3(0, -30, 0), Vec3(8, -12, -6)}) {
    const int64_t before = shooter->launches;
    // Backs the start off by one step of travel, so each throw arrives at the same point whatever
    // its speed. For (0, -30, 0) the ball starts at y 3.2 and is near 2.6 a step later.
    Throw(Vec3(0, 2.6f, -40) - incoming * kStep, incoming);
    // Stops at the step that launches, before gravity changes the launch velocity in later steps.
    for (int i = 0; i < 10 && shooter->launches == before; ++i) Steps(1);
    ASSERT_EQ(shooter->launches, before + 1) << incoming.y;
    EXPECT_NEAR(glm::length(V() - launch), 0.0f, 1e-3f) << incoming.x << ", " << incoming.y << ", " << incoming.z;
    // Off the launcher for two steps, so that the next drop makes a new contact.
    Throw(Vec3(0, 0.5f, 0), Vec3(0.0f));
    Steps(2);
  }
}

TEST_F(MotionProps, ALauncherIsInertInTheFirstSecondAndDuringAReset) {
  auto* shooter = Object("Launcher")->GetComponent<ShooterController>();
  auto drop = [&] {
    Throw(Vec3(0, 4, -40), Vec3(0, -10, 0));
    Steps(15);
  };
  // Must come before any other stepping: the drop takes 0.3 s and has to end within the launcher's
  // inert first second.
  drop();
  EXPECT_EQ(shooter->launches, 0) << "inside the first second";
  // A launch would give y 20, while a plain bounce stays below this bound.
  EXPECT_LT(V().y, 5.0f);
  Armed();
  gc->reseting = true;
  drop();
  EXPECT_EQ(shooter->launches, 0) << "during a hole reset";
  gc->reseting = false;
  // The same drop as before with only the flag changed, so the flag alone held the launcher back.
  drop();
  EXPECT_EQ(shooter->launches, 1);
}

TEST_F(MotionProps, ALauncherOpensTheSurprisesRoof) {
  // A roof that blocks the way until the launcher opens it.
  kr::Node* roof = room->CreateChild("SurpriseRoof");
  roof->SetPosition(Vec3(-80, 5, 80));
  auto* roofCollider = roof->AddComponent<kr::BoxCollider>();
  auto* surprise = room->CreateChild("Surprise")->AddComponent<SurpriseController>();
  surprise->roof = kr::Ref<kr::Node>(roof);
  // The launcher is given no link of its own to this surprise; the hole's reference is the only
  // one set here.
  gc->surprise = surprise;
  auto* shooter = Object("Launcher")->GetComponent<ShooterController>();
  Armed();
  EXPECT_FALSE(roofCollider->IsTrigger());
  Throw(Vec3(0, 4, -40), Vec3(0, -10, 0));
  Steps(15);
  EXPECT_EQ(shooter->launches, 1);
  EXPECT_TRUE(roofCollider->IsTrigger()) << "the launched ball may pass through the roof";
}

TEST_F(MotionProps, AFallingObjectFallsOnceWhenTheBallHitsItAndHangsAgainAfterAReset) {
  kr::Node* vase = Object("Vase");
  auto* fall = vase->GetComponent<FallObject>();
  auto* body = vase->GetComponent<kr::Rigidbody>();
  const Vec3 start = vase->GetPosition();
  const kr::Quat startRotation = vase->GetRotation();
  auto hit = [&] {
    // At 0.8 per step, ten steps are enough to cover the few units to the vase.
    Throw(Vec3(34, 3, -40), Vec3(40, 0, 0));
    Steps(10);
  };
  hit();
  EXPECT_TRUE(body->IsKinematic()) << "inert in the first second";
  EXPECT_EQ(vase->GetPosition(), start);
  Armed();
  EXPECT_EQ(fall->body.Get(), body) << "its body is taken when it is armed";
  EXPECT_EQ(fall->position, start);
  hit();
  EXPECT_TRUE(fall->fallen);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->GetUseGravity());
  Steps(100);
  EXPECT_NEAR(vase->GetPosition().y, start.y - 0.2f, 0.05f) << "it fell the 0.2 it hung above the floor";

  gc->ResetProg();
  EXPECT_EQ(vase->GetPosition(), start);
  EXPECT_EQ(vase->GetRotation(), startRotation);
  EXPECT_TRUE(body->IsKinematic());
  // Both must be undone. A body left free with gravity on would drop again during the steps that
  // follow.
  EXPECT_FALSE(body->GetUseGravity());
  EXPECT_FALSE(fall->fallen);
  Steps(20);
  EXPECT_EQ(vase->GetPosition(), start) << "hanging still";
  // And it falls again on the next hit.
  gc->reseting = false;
  hit();
  EXPECT_FALSE(body->IsKinematic());
}

TEST_F(MotionProps, AFallingObjectIgnoresWhatIsNotTheBall) {
  kr::Node* rock = room->CreateChild("Rock");
  rock->SetPosition(Vec3(40, 9, -40));
  rock->AddComponent<kr::BoxCollider>()->size = Vec3(1.0f);
  rock->AddComponent<kr::Rigidbody>()->SetMass(1);
  Armed();
  Steps(60);
  EXPECT_TRUE(Object("Vase")->GetComponent<kr::Rigidbody>()->IsKinematic());
  // Keeps the check above from passing emptily: the rock started at y 9 and must really have come
  // down.
  EXPECT_LT(rock->GetPosition().y, 7.5f) << "the rock came down onto it";
}

TEST_F(MotionProps, FurnitureKeepsWhereTheBallPushedItUntilAResetStandsItBack) {
  kr::Node* stool = Object("Stool");
  auto* body = stool->GetComponent<kr::Rigidbody>();
  auto* furniture = stool->GetComponent<MovableInterior>();
  Steps(30);
  const Vec3 start(-40, 1.5f, -40);  // where the room file stands it
  EXPECT_EQ(furniture->position, start);
  const kr::Quat startRotation = furniture->rotation;
  Throw(Vec3(-48, 1.5f, -40), Vec3(60, 0, 0));
  Steps(60);
  EXPECT_GT(stool->GetPosition().x, start.x + 0.5f) << "pushed along";
  // A further 2.4 s for the stool to slide out, so the next reading is a resting place and not a
  // point on its way.
  Steps(120);
  const Vec3 pushed = stool->GetPosition();
  Steps(30);
  EXPECT_NEAR(glm::length(stool->GetPosition() - pushed), 0.0f, 0.05f) << "and it stays there";

  gc->ResetProg();
  EXPECT_EQ(stool->GetPosition(), start);
  EXPECT_EQ(stool->GetRotation(), startRotation);
  // Motion left in the body would carry the stool away from the place it was just put back to.
  EXPECT_EQ(body->GetVelocity(), Vec3(0.0f));
  EXPECT_EQ(body->GetAngularVelocity(), Vec3(0.0f));
}

TEST_F(MotionProps, ABadPropValueInARoomFileIsNamedByFileAndField) {
  // Each case pairs one faulty prop with a fragment its message must contain: out of range, wrong
  // type, misspelled name, negative, and a reference to no object. A downForce of 1.5 would keep 1
  // - 1.5 = -0.5 of the velocity and turn the ball round.
  struct Case {
    const char* prop;
    const char* says;
  } cases[] = {
      {R"({"class": "ForceColliders", "fields": {"downForce": 1.5}})", "fields.downForce"},
      {R"({"class": "ForceColliders", "fields": {"downForce": "half"}})", "fields.downForce"},
      {R"({"class": "BeltConveyor", "fields": {"dir": "east"}})", "fields.dir"},
      {R"({"class": "BeltConveyor", "fields": {"sped": 3}})", "unknown field \"sped\""},
      {R"({"class": "ShooterController", "fields": {"pow": -2}})", "fields.pow"},
      {R"({"class": "FallObject", "fields": {"body": {"ref": "Nowhere", "component": "Rigidbody"}}})", "Nowhere"},
  };
  for (const Case& c : cases) {
    std::string text = holetest::FlatRoom(
        "fairway", std::string(R"({"name": "Thing", "shape": "box", "position": [20, 1, 20], "size": [2, 2, 2],
           "props": [)") + c.prop + "]}");
    // Each case starts from an empty engine, so nothing built for the previous one remains.
    kr::Engine::Get().Reset();
    kr::Scene scene("check");
    std::string error;
    // The text is passed in directly. "Bad.json" is only the label the error has to repeat.
    EXPECT_FALSE(HoleScene::BuildFromText(scene, text, "Bad.json", error)) << c.prop;
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    // Index 2 is the added Thing, which comes after two objects of the flat room itself.
    EXPECT_NE(error.find("objects[2].props[0]"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}
