// A ball settling onto the floor or pushed out of a slight sink by the physics is not moving, and a pull
// begun then still fires.
#include "hole/HoleTestSupport.h"

using holetest::FlatRoom;
using kr::Vec3;

namespace {

class RestLift : public holetest::HoleFixture {};

TEST_F(RestLift, ABallSettlingOntoOrOutOfTheFloorKeepsItsPull) {
  // Found a little sunk into the floor, or still sinking onto it, as after some landings.
  struct Case {
    const char* what;
    float offset;
    float fall;
  } cases[] = {{"sunk", -0.03f, 0}, {"sinking onto the floor", 0, 0.45f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Load(FlatRoom());
    ReadyToShoot();
    PullStick().SetHeldReading(0, -0.6f);
    Frames(2);
    ASSERT_TRUE(gc->standby);
    ball->rigid->SetPosition(BallPos() + Vec3(0, c.offset, 0));
    ball->rigid->SetVelocity(Vec3(0, -c.fall, 0));
    bool sawMotion = false;
    for (int i = 0; i < 20; ++i) {
      PullStick().SetHeldReading(0, -0.6f);
      Frames(1);
      sawMotion = sawMotion || gc->ballMove;
    }
    EXPECT_FALSE(sawMotion) << "settling is no motion of the ball";
    EXPECT_EQ(gc->score, 0) << "nothing fired while the finger is down";
    PullStick().Release();
    Frames(2);
    EXPECT_EQ(gc->score, 1) << "the pull fires when it is let go";
  }
}

// Moved by anything while the pull is held, the ball takes the stick away; the aim it had is void then.
TEST_F(RestLift, APullWhoseBallIsMovedFiresNothing) {
  Load(FlatRoom());
  ReadyToShoot();
  PullStick().SetHeldReading(0, -0.6f);
  Frames(3);
  ASSERT_TRUE(gc->standby);
  ball->rigid->SetVelocity(Vec3(4, 0, 0));
  Frames(3);
  EXPECT_FALSE(gc->pullStick->IsEnabled());
  EXPECT_EQ(gc->score, 0) << "no shot from the stick taken away";
  ASSERT_TRUE(UntilRest());
  PullStick().Release();
  Frames(2);
  EXPECT_EQ(gc->score, 0);
}

}  // namespace
