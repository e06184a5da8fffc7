// What the windowed game's frames cost, for the window benchmark: after a warm-up, the frames shown in a
// stretch of seconds, the CPU they took (every thread of the process, the GL driver's among them) and the
// process's peak memory; and how long after the process started the first frame was shown.
#pragma once
#include <string>

namespace kr {

class FrameMeter {
 public:
  struct Figures {
    double firstFrameMs = 0;  // process start to the first frame shown
    double seconds = 0;       // the measured stretch
    long frames = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    double FramesPerSecond() const { return seconds > 0 ? frames / seconds : 0; }
    double CpuMsPerFrame() const { return frames > 0 ? cpuSeconds * 1e3 / frames : 0; }
  };

  FrameMeter(double warmupSeconds, double measureSeconds);
  // After each frame is shown, saying whether anything but black was drawn in it (the clock of the first
  // frame waits for one that was); true once the stretch is measured.
  bool FrameShown(bool drawn);
  bool SawDrawnFrame() const { return firstShownAt_ >= 0; }
  const Figures& Result() const { return figures_; }
  static std::string Describe(const Figures& f);

  // Process-wide readings, exposed so a test can check they move the right way.
  static double ProcessCpuSeconds();
  static double PeakMegabytes();
  static double SecondsSinceProcessStart();

 private:
  double warmup_, measure_;
  double firstShownAt_ = -1, startAt_ = -1, startCpu_ = 0;
  long frames_ = 0;
  bool done_ = false;
  Figures figures_;
};

}  // namespace kr
