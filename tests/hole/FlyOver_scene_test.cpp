// The opening flight of a hole: its timeline without a tap, the skip by a tap at any time, the banner that
// holds the skip off, the direction of the circle and a hole without its camera points.
#include "hole/HoleTestSupport.h"

#include "hole/FlyOver.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using holetest::FlatRoom;
using kr::Vec3;

namespace {

class FlyOverTest : public holetest::HoleFixture {
 protected:
  void Tap() {
    kr::Input::QueuePointerDown(960, 540);
    Frames(1);
    kr::Input::QueuePointerUp();
    Frames(1);
  }
  // Runs frames until game time reaches `t`.
  void Until(float t) {
    while (kr::Time::time() < t) Frames(1);
  }
  bool Controls() const { return gc->canvas->GetNode()->activeSelf(); }
  bool Cover() const { return gc->allBlack->GetNode()->GetParent()->activeSelf(); }
  Vec3 CamPos() const { return gc->mainCam->GetNode()->GetPosition(); }
  Vec3 Standby() const { return gc->cameraStandbyPoint->GetPosition(); }
  bool Markers() const { return gc->holeCircle->activeSelf() || gc->ballFlag->activeSelf(); }
};

TEST_F(FlyOverTest, WithoutATapTheFlightRunsItsStepsAndPassesControlAtFourteenSeconds) {
  Load(FlatRoom(), true);
  EXPECT_TRUE(gc->startCut);
  EXPECT_FALSE(Controls());
  EXPECT_TRUE(Cover());
  EXPECT_FALSE(gc->cam->IsEnabled());
  EXPECT_TRUE(gc->startCutArea->activeSelf());
  EXPECT_TRUE(gc->startCutArea->IsActiveInHierarchy()) << "the overlay shows while the controls are hidden";

  Until(1.1f);
  EXPECT_NEAR(gc->allBlack->color.a, 0.0f, 1e-4f) << "the cover fades away in the first second";
  // Circling the cup, always facing it.
  Vec3 pivot = gc->holeFlag->GetPosition();
  pivot.y = gc->holePosY;
  Vec3 toCup = glm::normalize(pivot - CamPos());
  EXPECT_GT(glm::dot(gc->mainCam->GetNode()->Forward(), toCup), 0.999f);

  Until(5.9f);
  EXPECT_FALSE(Markers());
  Until(6.1f);
  EXPECT_TRUE(gc->holeCircle->activeSelf());
  EXPECT_TRUE(gc->ballFlag->activeSelf());
  EXPECT_EQ(gc->lineCam->farClipPlane, 1000);
  Until(8.9f);
  EXPECT_NEAR(glm::distance(CamPos(), gc->cameraOverlookPoint->GetPosition()), 0.0f, 1.0f)
      << "over the room before the descent";
  Until(12.1f);
  EXPECT_FALSE(Markers());
  EXPECT_EQ(gc->lineCam->farClipPlane, 100);

  Until(13.95f);
  EXPECT_TRUE(gc->startCut);
  EXPECT_FALSE(Controls());
  EXPECT_NEAR(glm::distance(CamPos(), Standby()), 0.0f, 0.2f);
  Until(14.05f);
  EXPECT_FALSE(gc->startCut);
  EXPECT_TRUE(Controls());
  EXPECT_FALSE(Cover());
  EXPECT_FALSE(gc->startCutArea->activeSelf());
  EXPECT_TRUE(gc->cam->IsEnabled());
}

TEST_F(FlyOverTest, TheTapTextBlinksEveryHalfSecondWhileTheFlightRuns) {
  Load(FlatRoom(), true);
  kr::Node* text = gc->startCutArea->GetComponentInChildren<kr::Text>(true)->GetNode();
  std::vector<bool> seen;
  for (float t = 0.25f; t < 2.3f; t += 0.5f) {
    Until(t);
    seen.push_back(text->activeSelf());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(FlyOverTest, ATapAtAnyTimeGivesControlHalfASecondLaterAtTheStandbyPoint) {
  for (float at : {0.5f, 3.0f, 7.0f, 10.5f, 13.0f}) {
    SCOPED_TRACE(at);
    TearDown();
    SetUp();
    Load(FlatRoom(), true);
    Until(at);
    float away = glm::distance(CamPos(), Standby());
    Tap();
    EXPECT_FALSE(gc->startCut) << "cleared at once, so a second tap starts no second skip";
    EXPECT_FALSE(Cover());
    EXPECT_FALSE(gc->startCutArea->activeSelf());
    EXPECT_FALSE(Controls());
    // Nearly there when the rig takes over 0.4 s in (the half-second move eases out).
    Until(at + 0.38f);
    EXPECT_LT(glm::distance(CamPos(), Standby()), 0.1f * away + 0.05f) << "from " << away;
    EXPECT_FALSE(Markers());
    EXPECT_EQ(gc->lineCam->farClipPlane, 100);
    Until(at + 0.55f);
    EXPECT_TRUE(Controls());
    EXPECT_TRUE(gc->cam->IsEnabled());
    // The rest of the flight is over: nothing of it comes back later.
    Until(15);
    EXPECT_FALSE(Markers());
    EXPECT_TRUE(Controls());
    EXPECT_FALSE(Cover());
  }
}

TEST_F(FlyOverTest, WhileTheChampionshipBannerShowsTapsDoNotSkip) {
  Build(FlatRoom());
  GlobalDatas::play_mode = GlobalDatas::MyPlayMode::championship;
  kr::Node* banner = gc->GetNode()->GetScene()->CreateNode("ChampionshipInfo");
  banner->SetActive(false);
  gc->championshipInfo = banner;
  Frames(1);
  EXPECT_TRUE(banner->activeSelf()) << "the banner is shown at the start in championship";
  EXPECT_FALSE(gc->startCutArea->activeSelf()) << "instead of the overlay";
  EXPECT_FALSE(gc->StartCutSkippable());
  Tap();
  EXPECT_TRUE(gc->startCut);
  Until(2.1f);
  EXPECT_TRUE(gc->startCutArea->activeSelf()) << "the overlay is shown two seconds in";
  Tap();
  EXPECT_TRUE(gc->startCut);
  // The banner lets the skip go by hiding itself.
  banner->SetActive(false);
  EXPECT_TRUE(gc->StartCutSkippable());
  Tap();
  EXPECT_FALSE(gc->startCut);
}

TEST_F(FlyOverTest, TheReversedCircleTurnsTheOtherWayRoundTheCup) {
  float side[2];
  for (int reverse = 0; reverse < 2; ++reverse) {
    TearDown();
    SetUp();
    Build(FlatRoom());
    gc->camReverse = reverse == 1;
    Frames(1);
    Until(3);
    Vec3 pivot = gc->holeFlag->GetPosition();
    // The circle starts on the pivot's -x side; a quarter turn or so later it is off to one side in z.
    side[reverse] = CamPos().z - pivot.z;
  }
  EXPECT_GT(std::abs(side[0]), 5.0f);
  EXPECT_NEAR(side[0], -side[1], 0.5f);
}

TEST_F(FlyOverTest, AHoleWithoutItsOverviewOrStandbyPointStartsWithoutAFlight) {
  for (bool overview : {true, false}) {
    SCOPED_TRACE(overview ? "no overview point" : "no standby point");
    TearDown();
    SetUp();
    Build(FlatRoom());
    (overview ? gc->cameraOverlookPoint : gc->cameraStandbyPoint)->SetActive(false);
    Frames(1);
    EXPECT_FALSE(gc->startCut);
    EXPECT_TRUE(Controls());
    EXPECT_FALSE(Cover());
    EXPECT_FALSE(gc->startCutArea->activeSelf());
    EXPECT_TRUE(gc->cam->IsEnabled());
  }
}

}  // namespace
