// Turns scenario text into commands, checking every line before anything runs.
#pragma once
#include <string_view>
#include <vector>

#include "platform/app/ScenarioCommand.h"

namespace kr {

class ScenarioParser {
 public:
  // Blank and comment-only lines give no command. Throws ScenarioError (Malformed) for a bad line;
  // `lineNumber` only goes into the command.
  static bool ParseLine(std::string_view line, int lineNumber, ScenarioCommand& out);
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  // The longest wait or timeout: a day of game time, far past any scenario; longer is a typo.
  static constexpr int kMaxSeconds = 86400;
};

}  // namespace kr
