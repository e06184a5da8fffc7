// The windowed game: the SDL window, its events, the frame loop paced by vsync or a sleeping limiter.
#pragma once
#include <memory>
#include <optional>

#include "platform/window/FrameLimiter.h"
#include "platform/window/FrameMeter.h"
#include "platform/window/SdlEventMapper.h"
#include "platform/window/VsyncMonitor.h"

namespace kr {

struct AppOptions;
class GlContext;

class WindowRunner {
 public:
  // A frame delta longer than this (a stall, a dragged window) is taken as this, so the game
  // never jumps far in one frame.
  static constexpr double kMaxFrameDelta = 0.1;
  static constexpr int kIconSize = 64;
  static constexpr int kMinWindowSide = 64;

  // The windowed runner App calls: window from the settings (--size, --fullscreen), boot, then
  // frames until the window closes or Escape is pressed. Returns the exit code.
  static int Run(const AppOptions& options);
  static double ClampDelta(double measuredSeconds);

  explicit WindowRunner(std::unique_ptr<GlContext> context, std::optional<int> measureSeconds = std::nullopt);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

 private:
  int Loop();
  void PumpEvents();
  void UpdateSize();
  void SyncTextInput();
  void Draw();
  bool Step(double delta);
  void Measure();
  void LogFrameStats(double seconds) const;

  std::unique_ptr<GlContext> context_;
  SdlEventMapper mapper_;
  FrameLimiter limiter_;
  VsyncMonitor vsync_;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  bool running_ = true;
  bool hidden_ = false;
  std::optional<FrameMeter> meter_;  // --measure
  bool drewSomething_ = false;       // the frame just drawn was not all black
  bool measureFailed_ = false;
  // For the closing log line: what a frame costs here.
  long frames_ = 0;
  double workSeconds_ = 0.0, swapSeconds_ = 0.0, sleepSeconds_ = 0.0;
};

}  // namespace kr
