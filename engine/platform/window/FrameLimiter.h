// How long the window loop sleeps after a frame so it runs no faster than the target frame rate.
#pragma once

namespace kr {

// Sleeping, not spinning: an idle hole must leave the processor alone where no vsync paces the loop.
class FrameLimiter {
 public:
  // Oversleeping is made up on the next frame, by at most this much, so a stall brings no burst.
  static constexpr double kMaxCatchUpSeconds = 0.002;

  // `targetFrameRate` <= 0: no limit.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const { return targetFrameRate_; }

  // Seconds to sleep after a frame whose work (events to swap) took `frameCost` seconds. Zero when
  // vsync paces the loop, when there is no target, or when the frame already took its whole period.
  double SleepFor(double frameCost, bool vsyncPaces) const;
  // What the last sleep really lasted, so the next one is shortened by the oversleep.
  void Slept(double asked, double actual);

 private:
  int targetFrameRate_ = 60;
  double catchUp_ = 0.0;
};

}  // namespace kr
