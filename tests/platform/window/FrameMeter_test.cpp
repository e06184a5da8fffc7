// The window benchmark's meter: the clock waits for a drawn frame, then a warm-up, then counts.
#include "platform/window/FrameMeter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kr;

TEST(FrameMeter, BlackFramesDoNotStartTheClockAndTheStretchCountsFramesAfterTheWarmUp) {
  FrameMeter meter(0.0, 0.0);
  EXPECT_FALSE(meter.FrameShown(false));
  EXPECT_FALSE(meter.FrameShown(false));
  EXPECT_FALSE(meter.SawDrawnFrame());
  EXPECT_FALSE(meter.FrameShown(true));  // the first drawn frame
  EXPECT_TRUE(meter.SawDrawnFrame());
  EXPECT_FALSE(meter.FrameShown(true));  // the warm-up (none here) ends: the stretch begins
  EXPECT_TRUE(meter.FrameShown(true));   // one frame into a stretch of no length: measured
  const FrameMeter::Figures& f = meter.Result();
  EXPECT_EQ(f.frames, 1);
  EXPECT_GT(f.firstFrameMs, 0.0);
  EXPECT_GT(f.peakMegabytes, 1.0);
  EXPECT_TRUE(meter.FrameShown(false)) << "stays measured";
  EXPECT_EQ(meter.Result().frames, 1);
}

TEST(FrameMeter, ProcessReadingsAreSane) {
  double since = FrameMeter::SecondsSinceProcessStart();
  EXPECT_GT(since, 0.0);
  EXPECT_LT(since, 3600.0);
  double cpu = FrameMeter::ProcessCpuSeconds();
  volatile double sink = 0;
  for (int i = 0; i < 20'000'000; ++i) sink = sink + i * 1e-9;
  EXPECT_GT(FrameMeter::ProcessCpuSeconds(), cpu) << "busy work shows as CPU time";
  double peak = FrameMeter::PeakMegabytes();
  std::vector<char> big(64u << 20);
  // Written through a volatile pointer, page by page, so no compiler can leave the allocation out.
  volatile char* bytes = big.data();
  for (size_t i = 0; i < big.size(); i += 4096) bytes[i] = 1;
  EXPECT_GE(FrameMeter::PeakMegabytes(), peak + 60.0) << "touching 64 MB raises the peak";
}
