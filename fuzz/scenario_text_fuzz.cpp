// libFuzzer target: any text as a scenario, read and checked line by line as the runner does before a run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/app/ExpressionEvaluator.h"
#include "platform/app/ScenarioCommand.h"
#include "platform/app/ScenarioError.h"
#include "platform/app/ScenarioParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kr::ExpressionEvaluator eval;
  int line = 0;
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    try {
      kr::ScenarioCommand c;
      if (kr::ScenarioParser::ParseLine(text.substr(pos, end - pos), ++line, c) && !c.expr.text.empty()) eval.Check(c.expr);
    } catch (const kr::ScenarioError&) {
    }
    pos = end + 1;
  }
  return 0;
}
