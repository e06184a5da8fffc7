// Runs a scenario file headless: checks every line, starts the game, then runs the lines in order.
#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/ExpressionEvaluator.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/app/ScenarioCommand.h"
#include "platform/app/ScenarioInput.h"

namespace kr {

class LogRecorder;

// Exit codes: 0 every line ran and every check held; 1 a check failed, an `until` timed out or the
// game could not give a value; 2 the script is wrong (syntax, unknown names, bad arguments).
// `out` gets only the printed results and the FAIL / ERROR line; the game's log goes elsewhere.
class ScenarioRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kMalformed = 2;
  // A frame-advancing command gives up when game time stands still this long (time scale 0).
  static constexpr int kStalledFrameLimit = 600;

  using StartFn = std::function<bool(std::string& failure)>;
  using ScreenshotFn = std::function<bool(const std::filesystem::path& file, std::string& error)>;

  ScenarioRunner(HeadlessLoop& loop, const LogRecorder* log, std::ostream& out);

  // Runs once the whole script has been read and checked, before its first line: the game's start
  // (the loop's Boot by default).
  void SetStart(StartFn start) { start_ = std::move(start); }
  // Without one, `screenshot` is an error.
  void SetScreenshot(ScreenshotFn shot) { screenshot_ = std::move(shot); }

  int RunFile(const std::filesystem::path& file);
  // `source` names the script in log messages.
  int RunText(std::string_view text, const std::string& source);

 private:
  int Execute(const ScenarioCommand& c);
  int Check(const ScenarioCommand& c);
  int Until(const ScenarioCommand& c);
  int Wait(const ScenarioCommand& c);
  int Frames(int64_t count, const ScenarioCommand& c);
  // One frame of a wait or until; false when the run must stop (reported).
  bool WaitFrame(const ScenarioCommand& c, int64_t& lastTime, int& stalled);
  std::string Expected(const ScenarioCommand& c) const;
  int Fail(int line, const std::string& message);
  int Error(int line, const std::string& message);
  void Print(const std::string& text);

  HeadlessLoop& loop_;
  std::ostream& out_;
  ExpressionEvaluator eval_;
  ScenarioInput input_;
  StartFn start_;
  ScreenshotFn screenshot_;
  std::string source_;
};

}  // namespace kr
