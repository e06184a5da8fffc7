/*
 * Parses one typed line, checks its expression and runs it with an ExpressionEvaluator made for
 * that line, then packs the outcome into a ConsoleResult. Errors while parsing and errors while
 * checking or running are caught separately, and both end as a refusal carrying the error's text.
 */
#include "platform/app/ConsoleLine.h"

#include <exception>

#include "platform/app/ExpressionEvaluator.h"
#include "platform/app/ScenarioError.h"
#include "platform/app/ScenarioParser.h"

namespace kr {

namespace {

using Verb = ScenarioCommand::Verb;

ConsoleResult Refuse(const std::string& why) { return {false, why}; }

}  // namespace

ConsoleResult ConsoleLine::Run(std::string_view line) {
  ScenarioCommand c;
  try {
    // A false return means there is no command to run, which counts as success with nothing to
    // show.
    if (!ScenarioParser::ParseLine(line, 1, c)) return {true, ""};
  } catch (const ScenarioError& e) {
    return Refuse(e.what());
  }
  if (c.verb != Verb::Get && c.verb != Verb::Set && c.verb != Verb::Call)
    return Refuse("the console takes get, set and call lines only");
  // It is built without a LogRecorder, so Check refuses log.count and log.last here.
  ExpressionEvaluator eval;
  try {
    eval.Check(c.expr);
    switch (c.verb) {
      case Verb::Get: return {true, c.expr.text + " = " + eval.Evaluate(c.expr).ToString()};
      case Verb::Set:
        eval.Assign(c.expr, c.value.isNull ? Value::None() : c.value.value);
        return {true, c.expr.text + " = " + eval.Evaluate(c.expr).ToString()};
      default: {
        Value v = eval.Evaluate(c.expr);
        return {true, v.kind == Value::Kind::None ? c.expr.text + " done" : c.expr.text + " = " + v.ToString()};
      }
    }
  } catch (const ScenarioError& e) {
    return Refuse(e.what());
  } catch (const std::exception& e) {
    return Refuse(std::string("the game threw: ") + e.what());
  }
}

}  // namespace kr
