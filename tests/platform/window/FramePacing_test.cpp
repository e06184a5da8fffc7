// The window loop's pacing: how long it sleeps for a frame's cost and target, and when vsync counts as working.
#include <gtest/gtest.h>

#include "platform/window/FrameLimiter.h"
#include "platform/window/VsyncMonitor.h"
#include "platform/window/WindowRunner.h"

using namespace kr;

TEST(FrameLimiter, SleepsWhatIsLeftOfTheFramePeriod) {
  struct Case {
    int target;
    double cost;
    bool vsync;
    double sleep;
  } cases[] = {
      {60, 0.004, false, 1.0 / 60 - 0.004},  // an idle hole under Xvfb
      {60, 0.0, false, 1.0 / 60},
      {30, 0.010, false, 1.0 / 30 - 0.010},
      {60, 1.0 / 60, false, 0.0},  // the frame took its whole period
      {60, 0.050, false, 0.0},     // a slow frame: never a negative sleep
      {60, 0.004, true, 0.0},      // vsync paces the loop
      {0, 0.004, false, 0.0},      // no target
      {-1, 0.004, false, 0.0},
      {60, -0.001, false, 1.0 / 60},  // a clock step backwards counts as no cost
  };
  for (const Case& c : cases) {
    FrameLimiter limiter;
    limiter.SetTargetFrameRate(c.target);
    EXPECT_NEAR(limiter.SleepFor(c.cost, c.vsync), c.sleep, 1e-12)
        << "target " << c.target << " cost " << c.cost << " vsync " << c.vsync;
  }
}

TEST(FrameLimiter, AnOversleepIsTakenOffTheNextSleepUpToACap) {
  FrameLimiter limiter;
  double full = 1.0 / 60 - 0.004;
  limiter.Slept(0.010, 0.0105);
  EXPECT_NEAR(limiter.SleepFor(0.004, false), full - 0.0005, 1e-12);
  limiter.Slept(0.010, 0.030);  // the process was descheduled: no burst of short frames after it
  EXPECT_NEAR(limiter.SleepFor(0.004, false), full - FrameLimiter::kMaxCatchUpSeconds, 1e-12);
  limiter.Slept(0.010, 0.009);  // woke early: nothing to make up
  EXPECT_NEAR(limiter.SleepFor(0.004, false), full, 1e-12);
  limiter.Slept(0.0, 0.0);
  EXPECT_NEAR(limiter.SleepFor(0.004, false), full, 1e-12);
}

TEST(FrameLimiter, FrameDeltaIsClampedToWhatTheGameCanTakeInOneStep) {
  EXPECT_DOUBLE_EQ(WindowRunner::ClampDelta(1.0 / 60), 1.0 / 60);
  EXPECT_DOUBLE_EQ(WindowRunner::ClampDelta(2.5), WindowRunner::kMaxFrameDelta);
  EXPECT_DOUBLE_EQ(WindowRunner::ClampDelta(-0.01), 0.0);
}

namespace {
void Feed(VsyncMonitor& m, int frames, double period, bool slept = false) {
  for (int i = 0; i < frames; ++i) m.AddFrame(period, slept);
}
}  // namespace

TEST(VsyncMonitor, FramesFasterThanTheDisplayMeanVsyncIsNotWorking) {
  VsyncMonitor m(true, 60);
  EXPECT_TRUE(m.Paces()) << "believed until judged";
  Feed(m, VsyncMonitor::kSampleFrames - 1, 0.002);
  EXPECT_TRUE(m.Paces()) << "one frame short of a judgement";
  m.AddFrame(0.002, false);
  EXPECT_FALSE(m.Paces());
  Feed(m, 100, 1.0 / 60);
  EXPECT_FALSE(m.Paces()) << "once judged, only a Reset brings it back";
  m.Reset();
  EXPECT_TRUE(m.Paces());
}

TEST(VsyncMonitor, FramesAtTheRefreshRateKeepItWorkingDespiteOddFrames) {
  VsyncMonitor m(true, 60);
  for (int i = 0; i < 300; ++i) m.AddFrame(i % 5 == 0 ? 0.001 : 1.0 / 60, false);
  EXPECT_TRUE(m.Paces()) << "the median ignores a fifth of short frames";
  VsyncMonitor fast(true, 144);
  Feed(fast, 60, 1.0 / 144);
  EXPECT_TRUE(fast.Paces());
  // Slow frames that still come faster than the display (a software renderer busy in the swap) are not vsync.
  VsyncMonitor busy(true, 60);
  Feed(busy, 60, 0.0136);
  EXPECT_FALSE(busy.Paces()) << "73 frames a second cannot be paced by a 60 Hz display";
  VsyncMonitor unknown(true, 0);  // taken as 60 Hz
  Feed(unknown, 60, 1.0 / 200);
  EXPECT_FALSE(unknown.Paces());
}

TEST(VsyncMonitor, SleptFramesSayNothingAndNoSwapIntervalMeansNoVsync) {
  VsyncMonitor m(true, 60);
  Feed(m, 100, 0.001, true);
  EXPECT_TRUE(m.Paces());
  VsyncMonitor off(false, 60);
  EXPECT_FALSE(off.Paces());
  Feed(off, 60, 1.0 / 60);
  EXPECT_FALSE(off.Paces());
}
