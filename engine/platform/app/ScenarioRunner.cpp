/*
 * Runs a scenario against the headless loop and reports the result as an exit code. RunText parses
 * all lines, then checks scene names and expressions, and only then starts the game and executes
 * the commands in order, stopping at the first that does not pass. Mistakes in the script end
 * through Error with kMalformed, and unmet expectations or game trouble through Fail with kFailed;
 * both print and log the message. Input commands other than tap only queue events, so a later
 * command has to run frames before they take effect.
 */
#include "platform/app/ScenarioRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/app/ScenarioError.h"
#include "platform/app/ScenarioParser.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace kr {

using Verb = ScenarioCommand::Verb;

ScenarioRunner::ScenarioRunner(HeadlessLoop& loop, const LogRecorder* log, std::ostream& out)
    : loop_(loop), out_(out), eval_(log) {}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
  // A folder opens as a stream that reads nothing, which would pass as an empty script.
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(file, ec);
  std::ifstream in;
  if (regular) in.open(file, std::ios::binary);
  if (!regular || !in) {
    std::string why = ec ? ec.message() : std::filesystem::is_directory(file, ec) ? "it is a folder" : "not a readable file";
    std::string message = "cannot read the script " + file.string() + " (" + why + ")";
    Print("ERROR: " + message);
    Log::Error(message);
    return kMalformed;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Only the file stream is tested: copying an empty file sets the fail bit on text, and an empty
  // script is allowed.
  if (in.bad()) {
    std::string message = "cannot read the script " + file.string() + " (a read error)";
    Print("ERROR: " + message);
    Log::Error(message);
    return kMalformed;
  }
  return RunText(text.str(), file.string());
}

int ScenarioRunner::RunText(std::string_view text, const std::string& source) {
  source_ = source;
  // Some editors start a UTF-8 file with a byte-order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ScenarioCommand> commands;
  int lineNumber = 0;
  size_t pos = 0;
  // With <= the text after the last newline is read as a line too. For "a\nb" pos goes 0, 2, 4 and
  // stops; a final newline only adds a blank line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    try {
      ScenarioCommand c;
      if (ScenarioParser::ParseLine(line, lineNumber, c)) commands.push_back(std::move(c));
    } catch (const ScenarioError& e) {
      return Error(lineNumber, e.what());
    }
  }
  // Class, operation and scene names cannot change while the game runs: a typo stops the script here.
  for (const ScenarioCommand& c : commands) {
    if (c.verb == Verb::Scene && !loop_.KnowsScene(c.name)) return Error(c.line, loop_.Failure());
    if (c.verb == Verb::Screenshot && !screenshot_) return Error(c.line, "screenshot needs --render");
    bool hasExpr = c.verb == Verb::Get || c.verb == Verb::Set || c.verb == Verb::Expect || c.verb == Verb::Until ||
                   c.verb == Verb::Call;
    if (!hasExpr) continue;
    try {
      eval_.Check(c.expr);
    } catch (const ScenarioError& e) {
      // An Unavailable error is passed over, since the game has not started and nothing need be
      // live yet.
      if (e.GetKind() == ScenarioError::Kind::Malformed) return Error(c.line, e.what());
    }
  }
  std::string failure;
  bool started = false;
  // A start function, when set, replaces the plain boot and supplies its own failure text.
  if (start_) {
    started = start_(failure);
  } else {
    started = loop_.Boot();
    failure = loop_.Failure();
  }
  if (!started) {
    Print("FAIL start: " + failure);
    Log::Error(source_ + ": " + failure);
    return kFailed;
  }
  // A nonzero code ends the loop, so kPassed has to be 0.
  for (const ScenarioCommand& c : commands)
    if (int code = Execute(c)) return code;
  return kPassed;
}

int ScenarioRunner::Execute(const ScenarioCommand& c) {
  try {
    switch (c.verb) {
      case Verb::Scene:
        if (loop_.StartScene(c.name)) return kPassed;
        // A broken loop is the game's failure; otherwise the scene could not be started and the
        // script is blamed.
        return loop_.Broken() ? Fail(c.line, loop_.Failure()) : Error(c.line, loop_.Failure());
      case Verb::Frames: return Frames(c.count, c);
      case Verb::Wait: return Wait(c);
      case Verb::Until: return Until(c);
      case Verb::Expect: return Check(c);
      case Verb::Get: {
        Value v;
        try {
          v = eval_.Evaluate(c.expr);
        } catch (const ScenarioError& e) {
          // Rethrown to the outer handler, which turns it into an Error. An unavailable value
          // fails the line instead.
          if (e.GetKind() == ScenarioError::Kind::Malformed) throw;
          return Fail(c.line, c.expr.text + " = <" + e.what() + ">");
        }
        Print(c.expr.text + " = " + v.ToString());
        return kPassed;
      }
      case Verb::Set: eval_.Assign(c.expr, c.value.isNull ? Value::None() : c.value.value); return kPassed;
      case Verb::Call: {
        Value v = eval_.Evaluate(c.expr);
        // An operation that gives no value prints nothing.
        if (v.kind != Value::Kind::None) Print(c.expr.text + " = " + v.ToString());
        return kPassed;
      }
      case Verb::PrefSetInt:
        // The cast loses nothing, because the parser limits the value to 32 bits.
        if (!Prefs::SetInt(c.name, static_cast<int>(c.value.value.i))) return Fail(c.line, "could not store " + c.name);
        return kPassed;
      case Verb::PrefSetString:
        if (!Prefs::SetString(c.name, c.value.value.s)) return Fail(c.line, "could not store " + c.name);
        return kPassed;
      case Verb::PrefDelete:
        if (!Prefs::DeleteKey(c.name)) return Fail(c.line, "could not delete " + c.name);
        return kPassed;
      case Verb::PrefDeleteAll:
        if (!Prefs::DeleteAll()) return Fail(c.line, "could not delete the preferences");
        return kPassed;
      case Verb::PointerDown: input_.PointerDown(c.x, c.y); return kPassed;
      case Verb::PointerMove: input_.PointerMove(c.x, c.y); return kPassed;
      case Verb::PointerUp: input_.PointerUp(); return kPassed;
      case Verb::Tap:
        input_.PointerDown(c.x, c.y);
        // Queued events apply in the next frame, so the press gets a frame of its own before the
        // release is queued. A tap takes two frames.
        if (int code = Frames(1, c)) return code;
        input_.PointerUp();
        return Frames(1, c);
      case Verb::Touch: input_.Touch(static_cast<int>(c.count), c.phase, c.x, c.y); return kPassed;
      case Verb::Wheel: input_.Wheel(c.x); return kPassed;
      case Verb::Key: input_.Key(static_cast<int>(c.count)); return kPassed;
      case Verb::Type: input_.Type(c.name); return kPassed;
      case Verb::StickHold: input_.HoldStick(c.name, c.x, c.y); return kPassed;
      case Verb::StickRelease: input_.ReleaseStick(c.name); return kPassed;
      case Verb::Screenshot: {
        if (!screenshot_) return Error(c.line, "screenshot needs --render");
        std::string error;
        if (!screenshot_(c.name, error)) return Fail(c.line, "screenshot " + c.name + ": " + error);
        return kPassed;
      }
      case Verb::Print: Print(c.name); return kPassed;
    }
  } catch (const ScenarioError& e) {
    if (e.GetKind() == ScenarioError::Kind::Malformed) return Error(c.line, e.what());
    // Commands without an expression, such as stick, have no text to put in front.
    return Fail(c.line, (c.expr.text.empty() ? "" : c.expr.text + ": ") + e.what());
  } catch (const std::exception& e) {
    // ScenarioError derives from std::exception as well, so its handler must stay above this one.
    return Fail(c.line, std::string("exception: ") + e.what());
  }
  return kPassed;
}

std::string ScenarioRunner::Expected(const ScenarioCommand& c) const {
  std::string s = std::string("expected ") + Comparison::OpText(c.op) + " " + c.value.ToString();
  if (c.op == CompareOp::Near) s += " within " + FormatFloat(c.tolerance, false);
  return s;
}

int ScenarioRunner::Check(const ScenarioCommand& c) {
  Value actual;
  try {
    actual = eval_.Evaluate(c.expr);
  } catch (const ScenarioError& e) {
    if (e.GetKind() == ScenarioError::Kind::Malformed) throw;
    return Fail(c.line, c.expr.text + " = <" + e.what() + ">, " + Expected(c));
  }
  if (Comparison::Holds(actual, c.op, c.value, c.tolerance)) return kPassed;
  return Fail(c.line, c.expr.text + " = " + actual.ToString() + ", " + Expected(c));
}

// Tests the condition before running a frame, so it can pass without any. The value is also tested
// before the time limit, so one that comes true in the very frame that reaches the limit still
// passes.
int ScenarioRunner::Until(const ScenarioCommand& c) {
  const int64_t start = Time::TimeMicros();
  const int64_t limit = std::llround(c.seconds * 1e6);
  int64_t lastTime = start;
  int stalled = 0;
  for (;;) {
    std::string actual;
    try {
      Value v = eval_.Evaluate(c.expr);
      if (Comparison::Holds(v, c.op, c.value, c.tolerance)) return kPassed;
      actual = v.ToString();
    } catch (const ScenarioError& e) {
      if (e.GetKind() == ScenarioError::Kind::Malformed) throw;
      // A value that is unavailable counts as not yet met, since the object may appear in a later
      // frame.
      actual = std::string("<") + e.what() + ">";
    }
    if (Time::TimeMicros() - start >= limit)
      return Fail(c.line, c.expr.text + " = " + actual + ", " + Expected(c) + " (timed out after " +
                              FormatFloat(c.seconds, false) + " s)");
    // WaitFrame has already reported the reason, so only the code is returned.
    if (!WaitFrame(c, lastTime, stalled)) return kFailed;
  }
}

int ScenarioRunner::Wait(const ScenarioCommand& c) {
  const int64_t start = Time::TimeMicros();
  const int64_t span = std::llround(c.seconds * 1e6);
  int64_t lastTime = start;
  int stalled = 0;
  // Waiting 0 seconds runs no frame. Otherwise it ends with the first frame that reaches the span,
  // which may overshoot slightly.
  while (Time::TimeMicros() - start < span)
    if (!WaitFrame(c, lastTime, stalled)) return kFailed;
  return kPassed;
}

int ScenarioRunner::Frames(int64_t count, const ScenarioCommand& c) {
  for (int64_t i = 0; i < count; ++i)
    if (!loop_.Step()) return Fail(c.line, loop_.Failure());
  return kPassed;
}

// Runs one frame for Wait and Until and watches that game time moves. Both measure their limit in
// game time, so with time standing still they would loop forever. The caller owns lastTime and
// stalled and must pass the same two on each round.
bool ScenarioRunner::WaitFrame(const ScenarioCommand& c, int64_t& lastTime, int& stalled) {
  if (!loop_.Step()) {
    Fail(c.line, loop_.Failure());
    return false;
  }
  int64_t now = Time::TimeMicros();
  if (now != lastTime) {
    lastTime = now;
    // Only still frames in a row count; one frame of movement starts the count again.
    stalled = 0;
    return true;
  }
  if (++stalled < kStalledFrameLimit) return true;
  Fail(c.line, "game time has not moved for " + std::to_string(kStalledFrameLimit) + " frames (is the time scale 0?)");
  return false;
}

int ScenarioRunner::Fail(int line, const std::string& message) {
  Print("FAIL line " + std::to_string(line) + ": " + message);
  Log::Error(source_ + ":" + std::to_string(line) + ": " + message);
  return kFailed;
}

int ScenarioRunner::Error(int line, const std::string& message) {
  Print("ERROR line " + std::to_string(line) + ": " + message);
  Log::Error(source_ + ":" + std::to_string(line) + ": " + message);
  return kMalformed;
}

void ScenarioRunner::Print(const std::string& text) {
  out_ << text << '\n';
  // Flushed at once, so earlier results are out even if the process dies in a later command.
  out_.flush();
}

}  // namespace kr
