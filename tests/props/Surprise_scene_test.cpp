// The surprise: closed at the start and after a reset (roof solid, loads hidden), opened by a launcher's
// call, triggered by the ball only, which it stops and throws toward -x; each entry starts a colour wave.
#include "props/SurpriseController.h"

#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "props/ReactiveRoom.h"

using kr::Vec3;
using reactivetest::ReactiveRoom;

namespace {

// Gathers the parts of the den's surprise once the den is loaded: its controller, the hidden
// prize, the roof that is solid or a trigger, and one sprite whose alpha stands for the progress
// of the colour wave.
class Surprise : public ReactiveRoom {
 protected:
  void SetUp() override {
    ReactiveRoom::SetUp();
    LoadDen();
    surprise = Find("SurpriseBox")->GetComponent<SurpriseController>();
    ASSERT_NE(surprise, nullptr);
    prize = Find("Prize");
    roof = Find("SurpriseRoof")->GetComponent<kr::Collider>();
    sparkle = Find("Prize/Sparkle")->GetComponent<kr::SpriteRenderer>();
    ASSERT_TRUE(prize && roof && sparkle);
  }
  // Drops the ball onto the roof's middle from 5 above it.
  void DropOnRoof() { Throw(Vec3(-40, 12, 40), Vec3(0.0f)); }
  float Alpha() const { return sparkle->color.a; }

  SurpriseController* surprise = nullptr;
  kr::Node* prize = nullptr;
  kr::Collider* roof = nullptr;
  kr::SpriteRenderer* sparkle = nullptr;
};

}  // namespace

TEST_F(Surprise, TheHoleKnowsItsSurpriseAndTheRoofHoldsTheBallUntilALauncherOpensIt) {
  EXPECT_EQ(gc->surprise.Get(), surprise);
  DropOnRoof();
  Seconds(1.5f);
  // The roof's top is at 7, so the ball's centre rests half a unit above it.
  EXPECT_NEAR(BallPos().y, 7.5f, 0.05f) << "resting on the roof";
  EXPECT_FALSE(prize->activeSelf());

  surprise->SurpriseTrigger();
  EXPECT_TRUE(roof->IsTrigger());
  DropOnRoof();
  ASSERT_TRUE(Until([&] { return prize->activeSelf(); }, 1.5f)) << "through the roof and into the volume";
  // Stopped dead, then one impulse toward -x: the velocity is that impulse over the ball's mass.
  Frames(1);
  Vec3 v = BallBody().GetVelocity();
  // Since the ball is stopped first, the speed of its fall does not enter here. The y part is not
  // checked because gravity keeps changing it.
  float expected = surprise->throwImpulse.x / BallBody().GetMass();
  EXPECT_NEAR(v.x, expected, std::abs(expected) * 0.05f);
  EXPECT_NEAR(v.z, 0.0f, 0.5f);
  EXPECT_EQ(surprise->Waves(), 1);
}

TEST_F(Surprise, OnlyTheBallTriggersIt) {
  // Opened first, so the block can reach the volume. A closed roof would hold its centre at about
  // 7.5, which is why falling below 6 proves it went in.
  surprise->SurpriseTrigger();
  kr::Rigidbody* block = Block(Vec3(-40, 12, 40), Vec3(0.0f));
  Seconds(1.0f);
  EXPECT_LT(block->GetNode()->GetPosition().y, 6.0f) << "the block fell in";
  EXPECT_FALSE(prize->activeSelf());
  EXPECT_EQ(surprise->Waves(), 0);
}

TEST_F(Surprise, EachEntryAddsAWaveAndTwoWavesBlinkTwiceAsFast) {
  kr::Collider* ballCollider = ball->GetNode()->GetComponent<kr::Collider>();
  float dt = 1.0f / 60.0f;
  // Called directly instead of dropping the ball, so the wave starts at a known frame.
  surprise->OnTriggerEnter(ballCollider);
  EXPECT_TRUE(prize->activeSelf());
  float a0 = Alpha();
  Frames(6);
  EXPECT_NEAR(Alpha() - a0, 6 * dt, 1e-4f) << "one wave: the frame's time each frame";
  surprise->OnTriggerEnter(ballCollider);
  EXPECT_EQ(surprise->Waves(), 2);
  float a1 = Alpha();
  Frames(6);
  EXPECT_NEAR(Alpha() - a1, 12 * dt, 1e-4f) << "two waves together";
  // The two stretches add 0.1 and 0.2, so the alpha is still rising in both readings. The slack
  // allows each wave one frame past the peak of 0.5.
  EXPECT_LE(Alpha(), 0.5f + 2 * dt);
}

TEST_F(Surprise, AResetClosesItAndTheWaveEndsWithTheSpritesClear) {
  surprise->SurpriseTrigger();
  surprise->OnTriggerEnter(ball->GetNode()->GetComponent<kr::Collider>());
  Seconds(0.3f);
  ASSERT_GT(Alpha(), 0.1f);
  gc->ResetProg();
  EXPECT_FALSE(roof->IsTrigger()) << "the roof blocks the way again";
  EXPECT_FALSE(prize->activeSelf());
  Seconds(0.2f);
  // The reset hides the prize at once but does not cut off the running wave, which still has to
  // bring the alpha back down.
  EXPECT_EQ(surprise->Waves(), 1) << "a wave finishes its cycle";
  ASSERT_TRUE(Until([&] { return surprise->Waves() == 0; }, 2.0f));
  EXPECT_LE(Alpha(), 0.0f);

  DropOnRoof();
  Seconds(1.5f);
  EXPECT_NEAR(BallPos().y, 7.5f, 0.05f) << "closed until a launcher fires again";
}

TEST_F(Surprise, TheWaveStopsAtTheHolesEnd) {
  surprise->OnTriggerEnter(ball->GetNode()->GetComponent<kr::Collider>());
  // No reset happens here, so this flag alone has to end the wave.
  gc->gameset = true;
  ASSERT_TRUE(Until([&] { return surprise->Waves() == 0; }, 2.0f));
  EXPECT_LE(Alpha(), 0.0f);
  EXPECT_TRUE(prize->activeSelf()) << "the loads stay shown";
}
