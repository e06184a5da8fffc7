// Aiming and shooting through the pull stick and the angle slider: reach by angle and ground, the shot's
// landing, the cooldown and the cancel.
#include "hole/HoleTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "sound/BGMManager.h"
#include "sound/SoundSynth.h"
#include "platform/ui/UiImage.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

namespace {

class Aim : public HoleFixture {
 protected:
  // Holds the pull stick at a full pull back for a few frames: the first frame only records the pull.
  void PullFully(float horizontal = 0) {
    PullStick().SetHeldReading(horizontal, -1);
    Frames(4);
  }
  // Where the ball first comes down after a shot (the frame it is grounded again).
  Vec3 Landing(float limit = 6) {
    bool airborne = false;
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      Frames(1);
      if (!ball->isGround) airborne = true;
      else if (airborne) return BallPos();
    }
    ADD_FAILURE() << "the ball never came down";
    return BallPos();
  }
};

}  // namespace

TEST_F(Aim, FullPullReachesByLaunchAngleAndTheShotLandsOnTheTarget) {
  // Reach at full pull by slider position on the fairway, before the wander of at most 5 units.
  struct Case {
    float sliderFraction;
    float reach;
  };
  const Case cases[] = {{1.0f, 100}, {0.5f, 150}, {0.25f, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slider at " << c.sliderFraction << " of its maximum");
    Load(FlatRoom("fairway"));
    ReadyToShoot();
    AngleSlider().SetValue(AngleSlider().GetMaxValue() * c.sliderFraction);
    PullFully();
    EXPECT_NEAR(Reach(), c.reach, 5.0f);
    // Straight ahead is where the camera looks.
    Vec3 ahead = gc->cam->GetNode()->Forward();
    Vec3 toTarget = TargetPos() - BallPos();
    EXPECT_GT(glm::dot(glm::normalize(Vec3(ahead.x, 0, ahead.z)), glm::normalize(Vec3(toTarget.x, 0, toTarget.z))),
              0.99f);

    Vec3 aimed = TargetPos();
    PullStick().Release();
    Frames(1);
    // Forward spin: the top of the ball turns toward the target.
    Vec3 h = glm::normalize(Vec3(toTarget.x, 0, toTarget.z));
    EXPECT_GT(glm::dot(ball->rigid->GetAngularVelocity(), glm::cross(Vec3(0, 1, 0), h)), 0.0f);
    Vec3 landed = Landing();
    EXPECT_EQ(gc->score, 1);
    // The integration of a 1–2 s flight at 50 steps a second lands a little short.
    EXPECT_NEAR(glm::length(kr::Vec2(landed.x - aimed.x, landed.z - aimed.z)), 0.0f, 4.0f)
        << "aimed (" << aimed.x << ", " << aimed.z << "), landed (" << landed.x << ", " << landed.z << ")";
  }
}

TEST_F(Aim, OnTheGreenTheSliderIsLockedAtZeroAndTheReachIsATenth) {
  Load(FlatRoom("green"));
  ReadyToShoot();
  EXPECT_EQ(AngleSlider().GetValue(), 0.0f);
  EXPECT_FALSE(AngleSlider().interactable);
  PullFully();
  EXPECT_NEAR(Reach(), 15.0f, 0.6f) << "a tenth of 150, the wander scaled down by the low-angle factor";
  EXPECT_TRUE(gc->powerLine->colorGradient == gc->lineGradientMax) << "within 1 of the reach: full-power colours";
  PullStick().SetHeldReading(0, -0.8f);
  Frames(2);
  EXPECT_NEAR(Reach(), 12.0f, 0.6f);
  EXPECT_TRUE(gc->powerLine->colorGradient == gc->lineGradientNormal);
  EXPECT_EQ(gc->lastAngle, 40.0f) << "the green keeps the angle to give back";
  PullStick().Release();
  Frames(1);
  EXPECT_EQ(gc->score, 1);
  EXPECT_LT(glm::length(ball->rigid->GetAngularVelocity()), 0.01f) << "no spin on a putt";
}

TEST_F(Aim, InABunkerTheReachIsFourTenthsWithNoSteepAngleLimit) {
  for (float fraction : {0.5f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "slider at " << fraction);
    Load(FlatRoom("bunker"));
    ReadyToShoot();
    ASSERT_EQ(ball->state, "Sink");
    AngleSlider().SetValue(AngleSlider().GetMaxValue() * fraction);
    PullFully();
    EXPECT_NEAR(Reach(), 60.0f, 5.0f);
  }
}

TEST_F(Aim, BelowHalfPowerTheTargetDoesNotWander) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  AngleSlider().SetValue(AngleSlider().GetMaxValue() * 0.5f);
  PullStick().SetHeldReading(0, -0.4f);
  Frames(2);
  float first = Reach();
  EXPECT_NEAR(first, 60.0f, 0.05f);
  // The shaker moves to a new point every second; a weak aim ignores it.
  Seconds(2.5f);
  EXPECT_NEAR(Reach(), first, 1e-3f);
}

TEST_F(Aim, TwoReleasesLessThanASecondApartFireOnce) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  PullStick().SetHeldReading(0, -0.5f);
  Frames(3);
  PullStick().Release();
  Frames(1);
  ASSERT_EQ(gc->score, 1);
  // Keep the ball where it lies so the stick stays live for a second pull.
  ball->LostVelocity();
  ball->rigid->SetAngularVelocity(Vec3(0.0f));
  Frames(2);
  ASSERT_FALSE(gc->ballMove);
  PullStick().SetHeldReading(0, -0.5f);
  Frames(3);
  PullStick().Release();
  Frames(1);
  EXPECT_EQ(gc->score, 1) << "refused within the cooldown";
  EXPECT_EQ(gc->targetPosition, Vec3(0.0f)) << "the refused release still clears the aim";
  EXPECT_LT(glm::length(ball->rigid->GetVelocity()), 0.5f);

  Seconds(1.0f);
  PullStick().SetHeldReading(0, -0.5f);
  Frames(3);
  PullStick().Release();
  Frames(1);
  EXPECT_EQ(gc->score, 2) << "after the cooldown the next release fires";
}

TEST_F(Aim, PushingForwardCancelsTheAimUntilTheFingerIsLifted) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  // The pull stick's centre and radius in reference units, as the interface lays it out.
  kr::Vec2 centre(1920 - 330, 300);
  const float radius = 190;
  kr::Input::QueuePointerDown(centre.x, centre.y);
  Frames(1);
  kr::Input::QueuePointerMove(centre.x, centre.y - radius);
  Frames(4);
  ASSERT_TRUE(gc->standby);
  Vec3 rest = BallPos();
  kr::Input::QueuePointerMove(centre.x, centre.y + radius * 0.5f);
  Frames(1);
  EXPECT_TRUE(gc->shotCancel);
  EXPECT_TRUE(gc->cancelView->activeSelf());
  Frames(5);
  EXPECT_TRUE(gc->cancelView->activeSelf()) << "the cancel lasts while the finger stays down";
  EXPECT_FALSE(gc->pullArea->IsEnabled()) << "not ready while cancelling";
  kr::Input::QueuePointerUp();
  Frames(2);
  EXPECT_FALSE(gc->shotCancel);
  EXPECT_FALSE(gc->cancelView->activeSelf());
  EXPECT_EQ(gc->score, 0);
  Frames(10);
  EXPECT_NEAR(glm::distance(BallPos(), rest), 0.0f, 1e-3f);
  EXPECT_TRUE(gc->pullArea->IsEnabled()) << "ready again";
}

TEST_F(Aim, PullingSidewaysTurnsTheCameraAndTheAim) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  float before = gc->transposer->headingBias;
  PullStick().SetHeldReading(0.5f, -0.8f);
  Frames(61);
  // 0.75 degrees per frame for each unit of sideways reading, from the second frame of the pull.
  EXPECT_NEAR(gc->transposer->headingBias - before, 60 * 0.5f * 0.75f, 0.01f);
}

TEST_F(Aim, TheReadyCueSoundsOnceEachTimeAShotCanBeStarted) {
  kr::Node* root = kr::SceneManager::Get().GetPersistentScene().CreateNode("Sound");
  auto* se = root->AddComponent<kr::AudioSource>();
  auto* sound = root->AddComponent<BGMManager>();
  sound->seAudio = se;
  sound->pullArea = SoundSynth::PullArea();
  Load(FlatRoom("fairway"));
  ASSERT_TRUE(UntilRest());
  Frames(2);
  EXPECT_EQ(se->PlayCount(), 1u);
  EXPECT_EQ(se->clip, sound->pullArea) << "the pull area's cue";
  Seconds(2);
  EXPECT_EQ(se->PlayCount(), 1u) << "not again while the ball stays ready";
  // An aim makes the hole not ready; the aim given up makes it ready again.
  PullStick().SetHeldReading(0, -0.5f);
  Frames(5);
  EXPECT_FALSE(gc->pullArea->IsEnabled());
  PullStick().SetHeldReading(0, 0.5f);
  Frames(2);
  PullStick().Release();
  Frames(3);
  EXPECT_EQ(gc->score, 0);
  EXPECT_EQ(se->PlayCount(), 2u);
  // A shot: moving, then at rest again.
  PullStick().SetHeldReading(0, -0.4f);
  Frames(3);
  PullStick().Release();
  Frames(3);
  ASSERT_TRUE(UntilRest());
  Frames(2);
  EXPECT_EQ(se->PlayCount(), 3u);
}
