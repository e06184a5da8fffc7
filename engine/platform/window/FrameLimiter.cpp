/*
 * Computes the sleep that fills out a frame's period, less what the last sleep overran.
 */
#include "platform/window/FrameLimiter.h"

#include <algorithm>

namespace kr {

double FrameLimiter::SleepFor(double frameCost, bool vsyncPaces) const {
  if (vsyncPaces || targetFrameRate_ <= 0) return 0.0;
  double period = 1.0 / targetFrameRate_;
  // At 50 frames a second, 5 ms of work and 1 ms owed leave 14 ms.
  return std::max(0.0, period - std::max(0.0, frameCost) - catchUp_);
}

void FrameLimiter::Slept(double asked, double actual) {
  catchUp_ = asked > 0.0 ? std::clamp(actual - asked, 0.0, kMaxCatchUpSeconds) : 0.0;
}

}  // namespace kr
