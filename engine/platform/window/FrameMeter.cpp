/*
 * Measures frame cost from the process's own Linux counters. FrameShown moves through three
 * stages: waiting for the first drawn frame, warming up, then counting until the stretch is over.
 * A negative time marks a stage not reached yet. After that the figures stay fixed and further
 * calls just return true.
 */
#include "platform/window/FrameMeter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kr {

FrameMeter::FrameMeter(double warmupSeconds, double measureSeconds) : warmup_(warmupSeconds), measure_(measureSeconds) {}

double FrameMeter::ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

double FrameMeter::PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

double FrameMeter::SecondsSinceProcessStart() {
  // The process's start in clock ticks since boot is field 22 of its stat line; the command name before it
  // is in parentheses and may hold spaces, so count from the closing one.
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');
  std::ifstream uptimeFile("/proc/uptime");
  double uptime = 0;
  if (close == std::string::npos || !(uptimeFile >> uptime)) return 0;
  // Skips the parenthesis and the space after it, which leaves the stream at field 3.
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  // Throws away fields 3 to 21, so the next read is field 22.
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(rest >> startTicks)) return 0;
  // With 100 ticks a second, an uptime of 500 s and a start at tick 49000 give 10 s.
  return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool FrameMeter::FrameShown(bool drawn) {
  if (done_) return true;
  double now = SecondsSinceProcessStart();
  if (firstShownAt_ < 0) {
    if (!drawn) return false;
    firstShownAt_ = now;
    figures_.firstFrameMs = now * 1e3;
    return false;
  }
  if (startAt_ < 0) {
    if (now - firstShownAt_ < warmup_) return false;
    startAt_ = now;
    startCpu_ = ProcessCpuSeconds();
    // The frame that opens the stretch isn't counted: its cost came before startCpu_ was read.
    frames_ = 0;
    return false;
  }
  frames_++;
  if (now - startAt_ < measure_) return false;
  // The real length, not the one asked for, since the last frame usually ends a little past it;
  // the rates divide by this.
  figures_.seconds = now - startAt_;
  figures_.frames = frames_;
  figures_.cpuSeconds = ProcessCpuSeconds() - startCpu_;
  figures_.peakMegabytes = PeakMegabytes();
  done_ = true;
  return true;
}

std::string FrameMeter::Describe(const Figures& f) {
  char line[256];
  std::snprintf(line, sizeof line,
                "first frame %.0f ms after start; %.1f s measured: %ld frames (%.1f a second), %.1f ms CPU a frame; "
                "peak memory %.1f MB",
                f.firstFrameMs, f.seconds, f.frames, f.FramesPerSecond(), f.CpuMsPerFrame(), f.peakMegabytes);
  return line;
}

}  // namespace kr
