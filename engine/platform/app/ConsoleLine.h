// One line typed into the debug console: get, set or call, in the scenario runner's language.
#pragma once
#include <string>
#include <string_view>

namespace kr {

struct ConsoleResult {
  bool ok = true;
  std::string text;  // what the console shows: the value read, written or returned, or why not
};

// `get EXPR`, `set EXPR VALUE` and `call CLASS.OPERATION [ARG ...]`, read and checked exactly as a
// scenario line is. A line that is wrong, or that the game cannot answer now, changes nothing and says
// why; a set answers with the value read back, so the console shows what the game kept.
class ConsoleLine {
 public:
  static ConsoleResult Run(std::string_view line);
};

}  // namespace kr
