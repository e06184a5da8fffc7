// The steepest full shot in each shipped room flies its whole arc under the ceiling and comes down far from
// the tee.
#include "hole/HoleTestSupport.h"

#include "platform/core/Node.h"
#include "support/ShippedHoles.h"

using kr::Vec3;

namespace {

class SteepShot : public holetest::HoleFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SteepShot, TheSteepestFullShotClearsTheCeilingAndLandsFarOut) {
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene(GetParam()));
  gc = GameController::In.Get();
  ASSERT_NE(gc, nullptr);
  ball = gc->ball.Get();
  Frames(1);
  gc->FinishStartCut();
  ReadyToShoot();
  const Vec3 tee = BallPos();
  AngleSlider().SetValue(AngleSlider().GetMaxValue());
  PullStick().SetHeldReading(0, -1);
  Frames(4);
  const float reach = Reach();
  PullStick().Release();
  Frames(1);
  ASSERT_EQ(gc->score, 1);
  // Where the arc tops out: half way for a clean flight, a few units out when the ceiling cuts it off.
  float top = tee.y, topOut = 0;
  for (int i = 0; i < 6 * 60 && !(gc->ballMove == false && i > 60); ++i) {
    Frames(1);
    if (BallPos().y > top) {
      top = BallPos().y;
      topOut = glm::length(kr::Vec2(BallPos().x - tee.x, BallPos().z - tee.z));
    }
  }
  EXPECT_GT(topOut, 0.4f * reach) << "the arc of a " << reach << " shot topped out " << topOut << " from the tee, at "
                                  << top;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SteepShot, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

}  // namespace
