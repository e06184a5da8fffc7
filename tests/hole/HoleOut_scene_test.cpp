// Strokes and the end of a hole: the score text, par and the stroke limit, the put-back, the hole reset,
// the cup's hole-in and what hole-out does to the course progress.
#include "hole/HoleTestSupport.h"

#include <atomic>

#include "hole/HoleInHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

namespace {

// Each test loads a flat room, waits until a stroke is possible, then plays strokes through the
// stick or places the ball over the cup, and reads the result off the controller, the cup and the
// static course data. The fixture adds one log counter, which lets a test tell an event that
// happened once from one that was repeated.
class HoleOut : public HoleFixture {
 protected:
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it has to be gone before the fixture is. A
    // token of 0 means the test never subscribed.
    if (logToken) kr::Log::Unsubscribe(logToken);
    HoleFixture::TearDown();
  }
  // Counts the log lines equal to `line` from now on.
  void CountLog(const std::string& line) {
    // The line is captured by copy because the callback outlives this call. Only one token is
    // kept, so call this at most once per test, or the earlier subscription could not be removed.
    logToken = kr::Log::Subscribe([this, line](const std::string& m, const std::string&, kr::LogType) {
      if (m == line) logged++;
    });
  }
  // Drops the ball straight into the cup from a little above its opening.
  void DropIntoCup() {
    // Beside the pole, which would stop it dead, but well inside the rim.
    Vec3 cup = gc->holeFlag->GetPosition();
    // The resting ball's centre is 0.5 above the floor, so its radius is 0.5: 0.8 + 0.5 = 1.3
    // stays inside the 1.4 cup radius FlatRoom writes.
    ball->rigid->SetPosition(cup + Vec3(0.8f, 1.0f, 0));
    ball->rigid->SetVelocity(Vec3(0, -2, 0));
  }
  HoleInHandler* Cup() { return gc->holeFlag->GetRoot()->FindDeep("CupBottom")->GetComponent<HoleInHandler>(); }

  int logToken = 0;
  int logged = 0;
};

}  // namespace

TEST_F(HoleOut, ParComesFromTheCourseTableAndTheLimitIsFourTimesIt) {
  struct Case {
    int course, hole, roomPar, par;
  };
  // The tables are indexed from 0, so hole 5 reads entry 4. Hole 10 expects par 12 whatever the
  // room says, hence a limit of 48.
  const Case cases[] = {
      {1, 5, 3, GlobalDatas::course_one_hole_par[4]},
      {2, 7, 3, GlobalDatas::course_two_hole_par[6]},
      {1, 10, 3, 12},
      {3, 2, 6, 6},  // no such course: the hole's own par stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << " hole " << c.hole);
    // Course and hole are chosen before Load, so the controller finds them when it starts.
    GlobalDatas::select_course_number = c.course;
    GlobalDatas::select_hole_number = c.hole;
    Load(FlatRoom("fairway", "", R"("controller": {"parSetPoint": )" + std::to_string(c.roomPar) + "},"));
    EXPECT_EQ(gc->parSetPoint, c.par);
    EXPECT_EQ(gc->scoreLimit, 4 * c.par);
    EXPECT_EQ(gc->holeNumber, c.hole);
    EXPECT_EQ(gc->courseNumber, c.course);
    EXPECT_EQ(gc->scoreText->text, "Par  " + std::to_string(c.par) + " / Shot  0");
  }
}

TEST_F(HoleOut, EachShotAddsAStrokeToTheScoreText) {
  GlobalDatas::select_course_number = 1;
  GlobalDatas::select_hole_number = 5;  // par 4
  Load(FlatRoom("fairway"));
  ASSERT_EQ(gc->parSetPoint, 4);
  CountLog("GameController AddScore");
  ReadyToShoot();
  PullStick().SetHeldReading(0, -0.3f);
  Frames(3);
  PullStick().Release();
  Frames(1);
  EXPECT_EQ(gc->scoreText->text, "Par  4 / Shot  1");
  // Checked before the direct AddScore calls below, so the single line can only come from the
  // released pull.
  EXPECT_EQ(logged, 1);
  gc->AddScore(false);
  EXPECT_EQ(gc->scoreText->text, "Par  4 / Shot  2");
  // True clears the count, where false adds a stroke.
  gc->AddScore(true);
  EXPECT_EQ(gc->scoreText->text, "Par  4 / Shot  0");
}

TEST_F(HoleOut, ComingToRestOnTheLimitStrokeGivesUp) {
  Load(FlatRoom("fairway"));  // course 1 hole 1: par 3, limit 12
  ReadyToShoot();
  // One short of the limit of 4 * 3 = 12, so a single real stroke reaches it.
  gc->score = 11;
  PullStick().SetHeldReading(0, -0.3f);
  Frames(3);
  PullStick().Release();
  // The ball has to be moving before UntilRest is called, since that returns at the first frame
  // that finds it at rest.
  Frames(3);
  ASSERT_EQ(gc->score, 12);
  ASSERT_TRUE(UntilRest());
  EXPECT_FALSE(PullStick().IsEnabled());
  EXPECT_FALSE(gc->overlookBtn->GetComponent<kr::Button>()->interactable);
  Frames(10);
  EXPECT_FALSE(gc->pullArea->IsEnabled()) << "no ready cue once given up";
}

TEST_F(HoleOut, APutBackReturnsTheBallToWhereItLastRestedWithoutItsSpeed) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  Vec3 rest = gc->beforeShootPos;
  EXPECT_NEAR(glm::distance(BallPos(), rest), 0.0f, 1e-3f) << "it rests where it came to rest";
  PullStick().SetHeldReading(0, -0.5f);
  Frames(3);
  PullStick().Release();
  Seconds(0.5f);
  // Proves the ball is well away, so the put-back has something to undo.
  ASSERT_GT(glm::distance(BallPos(), rest), 5.0f);
  // No frame runs between this call and the checks, so the put-back must take effect at once.
  gc->Reset(false);
  EXPECT_NEAR(glm::distance(BallPos(), rest), 0.0f, 1e-5f);
  EXPECT_EQ(ball->rigid->GetVelocity(), Vec3(0.0f));
  EXPECT_EQ(gc->score, 1) << "the put-back itself is no stroke";
}

TEST_F(HoleOut, AHoleResetStartsOverFromTheTee) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  // Taken before the pull, as the values the reset has to restore.
  float bias = gc->transposer->headingBias, height = gc->transposer->followOffset.y;
  AngleSlider().SetValue(60);
  // The sideways part held for 20 frames turns the camera; slider, wheel and overlook likewise
  // leave their defaults, so each check below has a change to undo.
  PullStick().SetHeldReading(0.6f, -0.6f);
  Frames(20);
  PullStick().Release();
  kr::Input::QueueWheel(-8);
  ASSERT_TRUE(UntilRest());
  gc->Overlook();
  Frames(2);
  // Called directly, so no dialog answer is needed.
  gc->ResetProg();
  EXPECT_TRUE(gc->reseting);
  EXPECT_FALSE(gc->overlook);
  EXPECT_EQ(gc->score, 0);
  EXPECT_EQ(BallPos(), Vec3(0, 0.5f, 0));
  EXPECT_EQ(gc->transposer->headingBias, bias);
  EXPECT_EQ(gc->transposer->followOffset.y, height);
  EXPECT_EQ(gc->zoomValue, 0);
  EXPECT_EQ(gc->followZoom->width, gc->followZoomWidth);
  EXPECT_EQ(AngleSlider().GetValue(), 40.0f);
  EXPECT_TRUE(AngleSlider().interactable);
  EXPECT_EQ(gc->scoreText->text, "Par  3 / Shot  0");
}

TEST_F(HoleOut, TheResetButtonWithNoDialogInTheHoleChangesNothing) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  gc->score = 2;
  gc->Reset(true);
  // No answer is given in these frames, so the score set by hand must stand.
  Frames(5);
  EXPECT_EQ(gc->score, 2);
  EXPECT_FALSE(gc->reseting);
}

TEST_F(HoleOut, TheBallDropsIntoTheCupRestsThereAndHolesOutOnce) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  CountLog("GameController GameSet");
  DropIntoCup();
  Seconds(1.5f);
  EXPECT_TRUE(Cup()->holeIn);
  EXPECT_TRUE(gc->gameset);
  EXPECT_TRUE(gc->GetGameSet());
  EXPECT_EQ(logged, 1);
  EXPECT_TRUE(Cup()->GetNode()->GetComponent<kr::AudioSource>()->isPlaying()) << "the cup's own sound";
  Vec3 cup = gc->holeFlag->GetPosition();
  EXPECT_LT(BallPos().y, cup.y - 1.0f) << "down in the cup";
  EXPECT_LT(glm::length(kr::Vec2(BallPos().x - cup.x, BallPos().z - cup.z)), 1.0f);
  EXPECT_LT(glm::length(ball->rigid->GetVelocity()), 0.5f) << "at rest on the bottom";
  // Out and in again: no second hole-in.
  DropIntoCup();
  Seconds(1.5f);
  EXPECT_EQ(logged, 1);
  // Even a restart of the handler must not report the hole-in again.
  Cup()->Restart();
  EXPECT_EQ(logged, 1);
}

TEST_F(HoleOut, AfterHoleOutTheResetAndMenuDoNothing) {
  Load(FlatRoom("fairway"));
  ReadyToShoot();
  DropIntoCup();
  Seconds(1.5f);
  ASSERT_TRUE(gc->gameset);
  Vec3 pos = BallPos();
  // Moved away from where the ball lies, so a put-back that still worked would show as a changed
  // position.
  gc->beforeShootPos = Vec3(5, 0.5f, 5);
  gc->Reset(false);
  EXPECT_EQ(BallPos(), pos);
  gc->Option();
  EXPECT_FALSE(gc->optionOpen);
}

TEST_F(HoleOut, HoleOutMarksTheHoleOutAfterThreeSecondsAndRaisesFreePlayProgress) {
  using Mode = GlobalDatas::MyPlayMode;
  struct Case {
    Mode mode;
    int course, hole, progress, expectProgress;
    bool expectUp;
  };
  const Case cases[] = {
      {Mode::freeplay, 1, 10, 5, 10, true},  // the luxury hole opens every hole of course one
      {Mode::freeplay, 1, 3, 2, 3, true},
      {Mode::freeplay, 2, 4, 4, 4, false},  // not beyond the progress
      {Mode::freeplay, 2, 6, 2, 6, true},
      {Mode::championship, 1, 3, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "course " << c.course << " hole " << c.hole << " progress " << c.progress);
    // hole_out and progress_up are static and would carry over from the case before, failing the
    // check made before the 3 s are up.
    GlobalDatas::ResetForTests();
    GlobalDatas::play_mode = c.mode;
    GlobalDatas::select_course_number = c.course;
    GlobalDatas::select_hole_number = c.hole;
    // References, so the checks after the hole-out read the live counters. The other course's
    // counter is set to 1 and must stay there.
    int& progress = c.course == 1 ? GlobalDatas::course_one_progress : GlobalDatas::course_two_progress;
    int& other = c.course == 1 ? GlobalDatas::course_two_progress : GlobalDatas::course_one_progress;
    progress = c.progress;
    other = 1;
    Load(FlatRoom("fairway"));
    ReadyToShoot();
    DropIntoCup();
    Seconds(1.0f);
    ASSERT_TRUE(gc->gameset);
    EXPECT_FALSE(GlobalDatas::hole_out) << "not before 3 s";
    EXPECT_EQ(progress, c.progress);
    // Makes 3.5 s since the drop, which leaves half a second for the fall before the 3 s wait.
    Seconds(2.5f);
    EXPECT_TRUE(GlobalDatas::hole_out);
    EXPECT_EQ(progress, c.expectProgress);
    EXPECT_EQ(GlobalDatas::progress_up, c.expectUp);
    EXPECT_EQ(other, 1);
  }
}
