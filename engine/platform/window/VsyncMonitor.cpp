#include "platform/window/VsyncMonitor.h"

#include <algorithm>

namespace kr {

VsyncMonitor::VsyncMonitor(bool enabled, int refreshRate)
    : enabled_(enabled), refreshPeriod_(1.0 / (refreshRate > 0 ? refreshRate : 60)), paces_(enabled) {}

void VsyncMonitor::Reset() {
  paces_ = enabled_;
  samples_.clear();
}

void VsyncMonitor::AddFrame(double periodSeconds, bool slept) {
  // A slept frame says nothing about the swap: the limiter made it long.
  if (!paces_ || slept) return;
  samples_.push_back(periodSeconds);
  if (static_cast<int>(samples_.size()) < kSampleFrames) return;
  // The median ignores the odd frame made long by a load or short by a dropped swap.
  std::nth_element(samples_.begin(), samples_.begin() + kSampleFrames / 2, samples_.end());
  double median = samples_[kSampleFrames / 2];
  samples_.clear();
  if (median < refreshPeriod_ * kPacedShare) paces_ = false;
}

}  // namespace kr
