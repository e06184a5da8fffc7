// The ball's ground test, its rest rule and what each ground means for the aim, the slider and the display.
#include "hole/HoleTestSupport.h"

#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

namespace {
// Every test loads a flat room first and only then touches ball and gc. Most let the ball settle,
// then set its body or state by hand, so the checks concern one rule and not how the ball got
// there. Some call the ball's or the controller's methods directly, others run frames.
class BallRules : public HoleFixture {};

// Gives the index of the active child, or -1 when none is active. A second active child fails the
// expectation but does not end the loop, so the later index is returned.
int ShownIcon(const GameController& gc) {
  int shown = -1;
  for (size_t i = 0; i < gc.groundTypeImgs->ChildCount(); ++i)
    if (gc.groundTypeImgs->GetChild(i)->activeSelf()) {
      EXPECT_EQ(shown, -1) << "two ground icons shown";
      shown = static_cast<int>(i);
    }
  return shown;
}
}  // namespace

TEST_F(BallRules, TheBallIsAHalfUnitSphereOnItsLayerWithASweptBody) {
  Load(FlatRoom("fairway"));
  kr::Node* n = ball->GetNode();
  EXPECT_EQ(n->layer, 7);
  auto* sphere = n->GetComponent<kr::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->radius, 0.5f);
  EXPECT_TRUE(ball->rigid->IsContinuous());
  EXPECT_EQ(ball->rigid.Get(), n->GetComponent<kr::Rigidbody>());
  ASSERT_TRUE(UntilRest());
  EXPECT_NEAR(BallPos().y, 0.5f, 0.02f) << "it lies on the floor, not in it";
}

TEST_F(BallRules, AShotsSpinIsKeptToTheRollOfItsSpeed) {
  Load(FlatRoom("fairway"));
  ASSERT_TRUE(UntilRest());
  // A spin far beyond rolling, as the shot's spin impulse gives a light ball.
  ball->rigid->SetVelocity(Vec3(0, 30, 40));
  ball->rigid->SetAngularVelocity(Vec3(5000, 0, 0));
  Frames(3);
  // Only the level part of the speed counts: 40 / 0.5 is 80 rad/s. The full speed of (0, 30, 40)
  // is 50 and would give 100, far outside the tolerance of 1.
  EXPECT_NEAR(glm::length(ball->rigid->GetAngularVelocity()), 40 / 0.5f, 1.0f) << "the spin of rolling at 40";
  EXPECT_GT(ball->rigid->GetAngularVelocity().x, 0.0f) << "still turning the same way";
}

TEST_F(BallRules, AGroundedBallAtExactlyMinVelocityStopsAndJustAboveKeepsRolling) {
  Load(FlatRoom("fairway"));
  ASSERT_TRUE(UntilRest());
  struct Case {
    Vec3 velocity;
    bool stopped;
  };
  // The limit of 0.3 belongs to the stopped side and applies to the length of the velocity, not to
  // each axis: (0.25, 0, 0.2) has both parts below 0.3 but a length of 0.32, so it rolls on.
  const Case cases[] = {
      {{0.3f, 0, 0}, true},
      {{0, 0, -0.3f}, true},
      {{0.3001f, 0, 0}, false},
      {{0.25f, 0, 0.2f}, false},  // 0.32 in all
      {{0.1f, 0, 0.1f}, true},
  };
  for (const Case& c : cases) {
    ball->rigid->SetVelocity(c.velocity);
    // Called directly, with no frame run, so no physics step changes the velocity between setting
    // and checking it. That is why the checks below can ask for exact equality.
    ball->FixedUpdate();
    EXPECT_TRUE(ball->isGround);
    EXPECT_EQ(ball->isMove, !c.stopped) << c.velocity.x << ", " << c.velocity.z;
    if (c.stopped) EXPECT_EQ(ball->rigid->GetVelocity(), Vec3(0.0f));
    else EXPECT_EQ(ball->rigid->GetVelocity(), c.velocity);
    EXPECT_EQ(ball->isFree(), !c.stopped);
  }
}

TEST_F(BallRules, TheGroundTestReachesHalfAUnitAndAHairBelowTheCentre) {
  Load(FlatRoom("rough"));
  struct Case {
    float centreHeight;
    bool grounded;
  };
  // The ray of 0.51 starts at the centre of a ball of radius 0.5, so it finds ground up to 0.01
  // below the ball: 0.509 still hits, 0.52 misses.
  const Case cases[] = {{0.5f, true}, {0.509f, true}, {0.52f, false}, {3.0f, false}};
  for (const Case& c : cases) {
    ball->rigid->SetPosition(Vec3(10, c.centreHeight, 10));
    // Reset for each case, so that "Soft" can only come from this ray and "Normal" shows that a
    // miss wrote nothing.
    ball->state = "Normal";
    ball->GetRayCast(0.51f);
    EXPECT_EQ(ball->isGround, c.grounded) << c.centreHeight;
    EXPECT_EQ(ball->state, c.grounded ? "Soft" : "Normal") << "the state keeps its value in the air";
  }
}

TEST_F(BallRules, AnAirborneBallCountsAsMovingHoweverSlow) {
  Load(FlatRoom("fairway"));
  ASSERT_TRUE(UntilRest());
  // At the top of a lob the speed is almost nothing, yet the ball is in flight.
  ball->rigid->SetPosition(Vec3(0, 4, 0));
  ball->rigid->SetVelocity(Vec3(0.0f));
  Frames(3);
  EXPECT_TRUE(gc->ballMove);
  EXPECT_FALSE(gc->pullStick->IsEnabled()) << "OnBallMove disabled the stick";
  ASSERT_TRUE(UntilRest());
  EXPECT_TRUE(gc->pullStick->IsEnabled());
  // The spot is taken again on landing: 0.5 is the centre of a ball lying on the floor, not the
  // height of 4 it fell from.
  EXPECT_NEAR(gc->beforeShootPos.y, 0.5f, 0.05f);
}

TEST_F(BallRules, AStillBallOnAnUntaggedShelfRestsOnTheGroundBelowAfterThreeSeconds) {
  // A shelf that is no ground (layer 0, no tag) 8 above a rug.
  Load(FlatRoom("rough",
                R"({"name": "Shelf", "shape": "box", "position": [30, 8, 0], "size": [10, 1, 10], "surface": "wood"})"));
  ASSERT_TRUE(UntilRest());
  ASSERT_EQ(ball->state, "Soft");
  // Text and state are both set to values the rug would not give, so the checks at the end can
  // tell which of the two the rest rule wrote.
  gc->groundText->text = "";
  ball->state = "Normal";
  // The shelf is 1 thick around height 8, so its top is at 8.5 and a ball of radius 0.5 lies on it
  // with its centre at 9.
  ball->rigid->SetPosition(Vec3(30, 9.0f, 0));
  ball->rigid->SetVelocity(Vec3(0.0f));
  Frames(30);
  ASSERT_FALSE(ball->isGround);
  EXPECT_TRUE(gc->ballMove) << "on a shelf the ball counts as moving";
  EXPECT_LT(glm::length(ball->rigid->GetVelocity()), 0.3f) << "it lies still";
  Seconds(2.2f);
  EXPECT_TRUE(gc->ballMove) << "still moving before 3 s";
  // The two waits make 3.2 s even without the 30 frames before them, so the 3 s limit is passed
  // for certain.
  Seconds(1.0f);
  EXPECT_FALSE(gc->ballMove) << "at rest after 3 s";
  EXPECT_TRUE(ball->isGround);
  EXPECT_EQ(ball->state, "Soft") << "the shot's reach is that of the ground below";
  EXPECT_TRUE(ball->onFurniture);
  EXPECT_EQ(gc->groundText->text, "") << "but the rug below is not shown as where the ball lies";
  EXPECT_NEAR(BallPos().y, 9.0f, 0.05f) << "it stays on the shelf";
  EXPECT_NEAR(gc->beforeShootPos.y, 9.0f, 0.05f);
}

TEST_F(BallRules, EachGroundSetsTheReachTheSliderTheNameAndTheIcon) {
  Load(FlatRoom("fairway"));
  ASSERT_TRUE(UntilRest());
  // The angle to come back to. Green sets the slider to 0 and locks it but must leave this value
  // alone, or Soft, the next case, could not show 35 again.
  gc->lastAngle = 35;
  struct Case {
    const char* state;
    float reach;
    float slider;
    bool interactable;
    const char* name;
    int icon;
  };
  const Case cases[] = {
      {"Normal", 150, 35, true, "Fairway", 0}, {"Green", 150, 0, false, "Green", 3},
      {"Soft", 90, 35, true, "Rough", 1},      {"Sink", 60, 35, true, "Bunker", 2},
      {"Water", 60, 35, true, "Pond", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // BallState answers with the reach and sets the slider as it goes, while GroundState writes
    // the name and the icon. Both read only the state set here, not the floor under the ball.
    // Water comes after Sink, so its -1 also shows that the bunker's icon was taken away.
    ball->state = c.state;
    EXPECT_FLOAT_EQ(gc->BallState(), c.reach);
    EXPECT_EQ(AngleSlider().GetValue(), c.slider);
    EXPECT_EQ(AngleSlider().interactable, c.interactable);
    gc->GroundState();
    EXPECT_EQ(gc->groundText->text, c.name);
    EXPECT_EQ(ShownIcon(*gc), c.icon);
  }
  // Off the green the angle comes back; an unknown tag changes neither the slider nor the icons.
  EXPECT_EQ(gc->lastAngle, 35.0f);
  // Going through Green first leaves the slider at 0 and icon 3 showing, so values kept under the
  // unknown tag differ from those of the fairway. Only the reach falls back to 150 and the name
  // becomes empty.
  ball->state = "Green";
  gc->BallState();
  gc->GroundState();
  ball->state = "Carpet";
  EXPECT_FLOAT_EQ(gc->BallState(), 150);
  EXPECT_EQ(AngleSlider().GetValue(), 0.0f);
  gc->GroundState();
  EXPECT_EQ(gc->groundText->text, "");
  EXPECT_EQ(ShownIcon(*gc), 3);
  gc->groundFormat = "On the {0}";
  ball->state = "Soft";
  gc->GroundState();
  EXPECT_EQ(gc->groundText->text, "On the Rough");
}

TEST_F(BallRules, RollingFromTheGreenOntoTheFairwayGivesTheAngleBack) {
  // A green strip the ball rolls across onto the fairway.
  Load(FlatRoom("fairway", R"({"name": "Patch", "shape": "box", "position": [0, 0.15, 0], "size": [6, 0.3, 4],
                               "ground": "green"})"));
  ball->rigid->SetPosition(Vec3(0, 0.8f, 0));
  ASSERT_TRUE(UntilRest());
  ASSERT_EQ(ball->state, "Green");
  EXPECT_EQ(AngleSlider().GetValue(), 0.0f);
  ball->rigid->SetVelocity(Vec3(0, 0, 40));
  Frames(3);
  ASSERT_TRUE(UntilRest());
  // The strip ends at z 2, so beyond 2.5 no part of the ball is above it any more.
  EXPECT_GT(BallPos().z, 2.5f);
  EXPECT_EQ(ball->state, "Normal");
  // The test sets no angle itself, so 40 is the one in force before the green. It has nothing to
  // do with the roll speed of 40 above.
  EXPECT_EQ(AngleSlider().GetValue(), 40.0f);
  EXPECT_TRUE(AngleSlider().interactable);
}
