// Camera control: the camera stick with its drag-speed meter, wheel and pinch zoom, and the overview.
#include "hole/HoleTestSupport.h"

#include "hole/CameraStickHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec2;
using kr::Vec3;

namespace {

// Most tests here queue pointer, touch or wheel input and then run frames, since queued input has
// no effect until a frame takes it in. Zoom, height and heading are then read from the camera
// parts that gc holds.
class CameraControl : public HoleFixture {
 protected:
  // The camera stick's centre and radius in reference units, as the interface lays it out.
  const Vec2 stick{300, 280};
  const float radius = 170;

  // Holds the camera stick fully deflected up (+1) or down (-1) with a finger that keeps moving a little,
  // so the drag-speed meter reads a speed; checks the height after every frame.
  void DragStick(float vertical, int frames) {
    // 20 past the rim, for full deflection: 280 + 190 = 470 for up, 280 - 190 = 90 for down.
    float y = stick.y + vertical * (radius + 20);
    kr::Input::QueuePointerDown(stick.x, stick.y);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      // The sideways wobble of 6 each way is what keeps the meter above 0; a finger held still
      // would move the camera no further.
      kr::Input::QueuePointerMove(stick.x + ((i % 2) ? 6.0f : -6.0f), y);
      Frames(1);
      float h = gc->transposer->followOffset.y;
      // A failed assertion leaves only this helper, so the calling test still goes on to its own
      // checks.
      ASSERT_GE(h, 0.494f) << "frame " << i;
      ASSERT_LE(h, 28.284f) << "frame " << i;
    }
  }
};

}  // namespace

TEST_F(CameraControl, TheCameraHeightStaysWithinItsLimitsHoweverLongTheStickIsHeld) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  DragStick(1, 240);  // stick up lowers the camera
  EXPECT_FLOAT_EQ(gc->transposer->followOffset.y, 0.494f);
  // The finger must be lifted before the next DragStick, which begins with a press of its own.
  kr::Input::QueuePointerUp();
  Frames(2);
  // This drag starts at the lower limit and has the whole range of 27.79 to cross, hence more
  // frames than the first.
  DragStick(-1, 400);
  EXPECT_FLOAT_EQ(gc->transposer->followOffset.y, 28.284f);
  kr::Input::QueuePointerUp();
  Frames(2);
}

TEST_F(CameraControl, ASidewaysDragTurnsTheCameraButAFingerThatRestsTurnsNothing) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  float heading = gc->transposer->headingBias;
  kr::Input::QueuePointerDown(stick.x, stick.y);
  Frames(1);
  for (int i = 0; i < 30; ++i) {
    kr::Input::QueuePointerMove(stick.x + radius + 20, stick.y + ((i % 2) ? 4.0f : -4.0f));
    Frames(1);
  }
  float turned = gc->transposer->headingBias;
  EXPECT_GT(turned - heading, 5.0f) << "a moving finger turns the camera to the right";
  // Deflected all the way but still: the meter reads 0 from the next physics step on.
  Frames(3);
  // Measured only after the meter has had three frames to fall to 0, so the last of the turn is
  // not taken for movement at rest.
  float resting = gc->transposer->headingBias;
  Seconds(1);
  EXPECT_EQ(gc->transposer->headingBias, resting);
  // The stick is still pushed right over, so it is the drag speed of 0 that stops the turn, not a
  // centred stick.
  EXPECT_GT(gc->cameraStick->Horizontal(), 0.9f);
  EXPECT_EQ(gc->cameraStickHandler->dragSpeed, 0.0f);
  kr::Input::QueuePointerUp();
  Frames(2);
  EXPECT_FALSE(gc->cameraStickHandler->dragOn);
}

TEST_F(CameraControl, TheWheelZoomIsClampedAtTheStartOfEachFrame) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  kr::FollowZoom& zoom = *gc->followZoom.Get();
  struct Case {
    float notches;  // up is positive and zooms in
    float zoom;
  };
  // The cases build on each other, one notch being one unit of zoom. From 60, 250 notches would
  // give -190, kept at -10; 3 more would give -13, again -10. The last 5 back give -5, which shows
  // that they count from the clamped value and not from the overshoot.
  const Case cases[] = {{-100, 60}, {250, -10}, {3, -10}, {-5, -5}};
  for (const Case& c : cases) {
    kr::Input::QueueWheel(c.notches);
    Frames(1);
    // The second frame matters: the clamp comes at the start of a frame, so after the first one
    // the value may still lie outside the limits.
    Frames(1);
    EXPECT_FLOAT_EQ(gc->zoomValue, c.zoom) << c.notches;
    // The width has limits of its own on top of those of the zoom value.
    EXPECT_FLOAT_EQ(zoom.width, std::clamp(gc->followZoomWidth + c.zoom, zoom.minFOV, zoom.maxFOV));
  }
}

TEST_F(CameraControl, APinchFollowsTheFingersAndFreezesTheSticks) {
  Load(FlatRoom());
  ReadyToShoot();
  float start = gc->followZoom->width;
  // With the width at its base value the zoom starts from 0, so the widths below come from the
  // pinch alone.
  ASSERT_EQ(start, gc->followZoomWidth);
  kr::Input::QueueTouch(1, kr::TouchPhase::Began, 900, 540);
  Frames(1);
  // The second finger lands 100 from the first, and this becomes the start distance for the whole
  // pinch.
  kr::Input::QueueTouch(2, kr::TouchPhase::Began, 1000, 540);
  Frames(1);
  EXPECT_FLOAT_EQ(gc->touchDistance, 100);
  EXPECT_FLOAT_EQ(gc->zoomWidth, start);
  // Width, a frame later: 0.75 × start × (start distance / distance), within the zoom's −10 … 60.
  struct Step {
    float left, right;
  };
  const Step steps[] = {{925, 975}, {895, 1005}, {880, 1020}};
  // Each step is measured against the start distance of 100, not the step before. The distances
  // 50, 110 and 140 ask for 1.5, 0.68 and 0.54 times the start width, before the clamp.
  for (const Step& s : steps) {
    kr::Input::QueueTouch(1, kr::TouchPhase::Moved, s.left, 540);
    kr::Input::QueueTouch(2, kr::TouchPhase::Moved, s.right, 540);
    Frames(1);
    Frames(1);
    float zoom = std::clamp(0.75f * start * 100 / (s.right - s.left) - gc->followZoomWidth, -10.0f, 60.0f);
    EXPECT_NEAR(gc->followZoom->width, gc->followZoomWidth + zoom, 1e-3f) << s.right - s.left;
  }
  EXPECT_LT(gc->followZoom->width, start) << "spread apart, the view narrows";

  PullStick().SetHeldReading(0, -1);
  float heading = gc->transposer->headingBias;
  Frames(5);
  EXPECT_FALSE(gc->standby) << "no aiming while two fingers are down";
  EXPECT_EQ(gc->transposer->headingBias, heading);
  // Let go while both fingers are still down, so no pull is left to become an aim once the pinch
  // ends.
  PullStick().Release();
  kr::Input::QueueTouch(1, kr::TouchPhase::Ended, 880, 540);
  kr::Input::QueueTouch(2, kr::TouchPhase::Ended, 1020, 540);
  Frames(3);
  EXPECT_EQ(gc->score, 0) << "the pull during the pinch never became an aim";
}

TEST_F(CameraControl, ATapDuringTheFlyToTheOverviewStaysAndATapAfterItLeaves) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  kr::Node* camNode = gc->mainCam->GetNode();
  gc->overlookBtn->GetComponent<kr::Button>()->Click();
  ASSERT_TRUE(gc->overlook);
  EXPECT_FALSE(gc->cam->IsEnabled());
  EXPECT_FALSE(gc->pullStick->GetNode()->activeSelf()) << "controls hidden";
  EXPECT_EQ(gc->overlookFrontImg->color, kr::Color(80 / 255.0f, 80 / 255.0f, 80 / 255.0f, 1));
  // Short enough to be still in the fly; the further second below takes it past the arrival.
  Seconds(0.4f);
  // A tap in the middle of the screen, away from every control.
  kr::Input::QueuePointerDown(960, 540);
  kr::Input::QueuePointerUp();
  Frames(3);
  EXPECT_TRUE(gc->overlook) << "a tap during the fly does not leave";
  Seconds(1);
  EXPECT_TRUE(gc->ballFlag->activeSelf());
  EXPECT_TRUE(gc->holeCircle->activeSelf());
  EXPECT_FLOAT_EQ(gc->lineCam->farClipPlane, 1000);
  EXPECT_NEAR(glm::distance(camNode->GetPosition(), gc->cameraOverlookPoint->GetPosition()), 0.0f, 1e-3f);
  EXPECT_NEAR(gc->mainCam->fieldOfView, gc->fieldOfView, 1e-3f);
  kr::Input::QueuePointerDown(960, 540);
  kr::Input::QueuePointerUp();
  Frames(3);
  EXPECT_FALSE(gc->overlook) << "a tap after the arrival leaves";
  EXPECT_FALSE(gc->ballFlag->activeSelf());
  // Leaving has two stages: the overlook flag drops at once, but the follow camera, the controls
  // and the line camera's shorter range are back only after the return flight.
  EXPECT_FALSE(gc->cam->IsEnabled()) << "the camera flies back first";
  Seconds(1.2f);
  EXPECT_TRUE(gc->cam->IsEnabled());
  EXPECT_TRUE(gc->pullStick->GetNode()->activeSelf());
  EXPECT_FALSE(gc->holeCircle->activeSelf());
  EXPECT_FLOAT_EQ(gc->lineCam->farClipPlane, 100);
  EXPECT_EQ(gc->overlookIcon->color, kr::Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1));
}

TEST_F(CameraControl, TheOverviewButtonWorksOnlyWhileTheBallRests) {
  Load(FlatRoom());
  ReadyToShoot();
  auto* button = gc->overlookBtn->GetComponent<kr::Button>();
  EXPECT_TRUE(button->interactable);
  PullStick().SetHeldReading(0, -0.6f);
  Frames(3);
  PullStick().Release();
  Frames(4);
  ASSERT_TRUE(gc->ballMove);
  EXPECT_FALSE(button->interactable);
  // Clicked from code although it is not interactable: the overview must stay shut for this way in
  // too.
  button->Click();
  EXPECT_FALSE(gc->overlook);
  ASSERT_TRUE(UntilRest());
  EXPECT_TRUE(button->interactable);
}

TEST_F(CameraControl, AimingOnTheGreenNarrowsTheViewAndLettingGoRestoresIt) {
  Load(FlatRoom("green"));
  ReadyToShoot();
  float width = gc->followZoom->width;
  PullStick().SetHeldReading(0, -0.3f);
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(gc->putterZoomValue, 20);
  // The aim takes 20 off the width, but never beyond the narrowest view the zoom allows.
  EXPECT_NEAR(gc->followZoom->width, std::max(gc->followZoom->minFOV, width - 20), 1e-3f);
  // A forward push ends the aim without a shot, so the zoom relaxes.
  PullStick().SetHeldReading(0, 0.5f);
  Frames(2);
  PullStick().Release();
  // As long as the wait for zooming in, and enough for the value to run from 20 back to exactly 0.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(gc->putterZoomValue, 0);
  EXPECT_NEAR(gc->followZoom->width, width, 1e-3f);
  EXPECT_EQ(gc->score, 0);
}
