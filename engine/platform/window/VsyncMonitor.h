// Tells whether vsync really paces the window loop: drivers may accept a swap interval and not wait.
#pragma once
#include <vector>

namespace kr {

// Frames shown without a sleep are timed; when most of a window of them come faster than the
// display refreshes, vsync is not working (Xvfb, a hidden window) and stays judged so until Reset.
// Vsync never lets frames come faster than the display refreshes, whatever they cost.
class VsyncMonitor {
 public:
  static constexpr int kSampleFrames = 30;
  // A frame at least this share of the refresh period long counts as waited for. Tight, because a
  // software renderer rasterises inside the swap: a slow swap alone does not prove vsync.
  static constexpr double kPacedShare = 0.9;

  // `enabled`: a swap interval was set. `refreshRate` of the display in Hz, 0 when unknown (60 then).
  VsyncMonitor(bool enabled, int refreshRate);

  // The time from the start of one frame to the start of the next; `slept` when the limiter slept in it.
  void AddFrame(double periodSeconds, bool slept);
  // True while vsync is believed to pace the loop (also before the first judgement).
  bool Paces() const { return paces_; }
  // Judge again from scratch (after the window comes back from being hidden or minimised).
  void Reset();

 private:
  bool enabled_;
  double refreshPeriod_;
  bool paces_;
  std::vector<double> samples_;
};

}  // namespace kr
