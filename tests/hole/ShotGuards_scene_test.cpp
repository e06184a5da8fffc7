// When no shot may fire and what the hole must not keep: after hole-out, with a stale aim, on entering the
// overview; the overview's markers; the rest spot in water; the ground shown for a ball on furniture.
#include "hole/HoleTestSupport.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"

using holetest::FlatRoom;
using kr::Vec3;

namespace {

class ShotGuards : public holetest::HoleFixture {
 protected:
  void Shoot(float pull, int frames = 3) {
    PullStick().SetHeldReading(0, pull);
    Frames(frames);
    PullStick().Release();
    Frames(1);
  }
  bool MarkersShown() const { return gc->ballFlag->activeSelf() || gc->holeCircle->activeSelf(); }
};

TEST_F(ShotGuards, OnceTheBallIsInTheCupNoShotFires) {
  // A ground far below the cup, as rooms have under their floor: the ball in the cup finds it.
  Load(FlatRoom("fairway",
                R"({"name": "Basement", "shape": "box", "position": [120, -40, 120], "size": [40, 1, 40], "ground": "fairway"})"));
  ReadyToShoot();
  Vec3 cup = gc->holeFlag->GetPosition();
  ball->rigid->SetPosition(cup + Vec3(0, 1, 0));
  ball->rigid->SetVelocity(Vec3(0, -2, 0));
  // On the cup's bottom, which is no ground, the ball counts as at rest on the ground below after 3 s.
  Seconds(5);
  ASSERT_TRUE(gc->gameset);
  ASSERT_FALSE(gc->ballMove) << "the ball lies still in the cup";
  EXPECT_FALSE(gc->pullStick->IsEnabled()) << "the pull stick does not come back";
  Vec3 inCup = BallPos();
  // Even a pull that reaches the stick does nothing.
  gc->pullStick->SetEnabled(true);
  Shoot(-0.8f);
  Seconds(0.5f);
  EXPECT_EQ(gc->score, 0);
  EXPECT_NEAR(glm::distance(BallPos(), inCup), 0.0f, 0.05f);
}

TEST_F(ShotGuards, APullOfASingleFrameFiresNoStaleAim) {
  Load(FlatRoom());
  ReadyToShoot();
  Shoot(-0.6f);
  ASSERT_EQ(gc->score, 1);
  // Past the landing's bounces and the roll out.
  Seconds(6);
  ASSERT_FALSE(gc->ballMove);
  Vec3 rest = BallPos();
  // Held for one frame only: no aim was computed since the ball came to rest.
  Shoot(-0.2f, 1);
  Seconds(0.5f);
  EXPECT_EQ(gc->score, 1);
  EXPECT_NEAR(glm::distance(BallPos(), rest), 0.0f, 0.05f);
  EXPECT_EQ(gc->targetPosition, Vec3(0.0f));
  // A real pull afterwards fires as usual.
  Shoot(-0.6f);
  EXPECT_EQ(gc->score, 2);
}

TEST_F(ShotGuards, EnteringTheOverviewCancelsThePull) {
  Load(FlatRoom());
  ReadyToShoot();
  PullStick().SetHeldReading(0, -0.7f);
  Frames(3);
  ASSERT_TRUE(gc->standby);
  gc->Overlook();
  Frames(3);
  EXPECT_EQ(gc->score, 0);
  EXPECT_EQ(gc->targetPosition, Vec3(0.0f));
  EXPECT_FALSE(gc->standby);
  PullStick().Release();
  Seconds(2);
  gc->Overlook();
  Seconds(1.5f);
  EXPECT_EQ(gc->score, 0) << "nor does it fire on the way back";
  EXPECT_TRUE(gc->pullStick->GetNode()->activeSelf());
}

TEST_F(ShotGuards, LeavingTheOverviewDuringItsFlyInLeavesNoMarkers) {
  Load(FlatRoom());
  ReadyToShoot();
  for (float after : {0.1f, 0.5f, 0.7f}) {
    SCOPED_TRACE(after);
    gc->Overlook();
    Seconds(after);
    gc->Overlook();
    Seconds(2);
    EXPECT_FALSE(MarkersShown());
    EXPECT_EQ(gc->lineCam->farClipPlane, 100);
    EXPECT_TRUE(gc->cam->IsEnabled());
  }
}

TEST_F(ShotGuards, TheRestSpotIsNotTakenInWater) {
  Load(FlatRoom("fairway",
                R"({"name": "Pond", "shape": "box", "position": [40, 0.05, 0], "size": [20, 0.1, 20], "ground": "water"})"));
  ReadyToShoot();
  Vec3 dry = gc->beforeShootPos;
  ASSERT_NEAR(glm::distance(dry, BallPos()), 0.0f, 0.05f);
  // Dropped into the pond: it moves, lands and comes to rest there.
  ball->rigid->SetPosition(Vec3(40, 3, 0));
  ball->rigid->SetVelocity(Vec3(0.0f));
  Frames(5);
  ASSERT_TRUE(gc->ballMove);
  Seconds(0.5f);
  ASSERT_FALSE(gc->ballMove);
  ASSERT_EQ(ball->state, "Water");
  EXPECT_NEAR(glm::distance(gc->beforeShootPos, dry), 0.0f, 0.05f) << "the spot before the water is kept";
  Seconds(2);  // the pond notice puts the ball back
  EXPECT_NEAR(glm::distance(BallPos(), dry), 0.0f, 0.1f);
  EXPECT_EQ(ball->state, "Normal");
}

TEST_F(ShotGuards, ABallOnFurnitureShowsNoGroundOfTheFloorBelow) {
  Load(FlatRoom("rough",
                R"({"name": "CoffeeTable", "shape": "box", "position": [30, 2, 0], "size": [10, 4, 10]})"));
  ReadyToShoot();
  ASSERT_EQ(gc->groundText->text, "Rough");
  ball->rigid->SetPosition(Vec3(30, 4.6f, 0));
  ball->rigid->SetVelocity(Vec3(0.0f));
  Seconds(5);
  ASSERT_FALSE(gc->ballMove) << "after a while on furniture the ball counts as at rest";
  EXPECT_NE(gc->groundText->text, "Rough") << "the floor under the table is not what the ball lies on";
  for (size_t i = 0; i < gc->groundTypeImgs->ChildCount(); ++i)
    EXPECT_FALSE(gc->groundTypeImgs->GetChild(i)->activeSelf()) << i;
  // Back on the floor, its ground shows again.
  ball->rigid->SetPosition(Vec3(-20, 0.6f, 0));
  Seconds(1);
  EXPECT_EQ(gc->groundText->text, "Rough");
}

}  // namespace
