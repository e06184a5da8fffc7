/*
 * Parses one scenario line into a ScenarioCommand without touching the game. The tokenizer splits
 * the line, the first word picks a branch, and an Args cursor hands out the remaining tokens from
 * left to right, so a branch has to read its arguments in the order they are written. Branches
 * finish with End, which rejects leftover words, except call and print, which use up the rest
 * themselves. Whether a scene or class exists is for the runner to check.
 */
#include "platform/app/ScenarioParser.h"

#include <SDL2/SDL_keyboard.h>

#include <cmath>
#include <limits>

#include "platform/app/ExpressionParser.h"
#include "platform/app/ScenarioError.h"
#include "platform/app/Tokenizer.h"

namespace kr {

namespace {

using Verb = ScenarioCommand::Verb;

// Reads the arguments of one command; every complaint names the command's form.
class Args {
 public:
  Args(const std::vector<Token>& tokens, std::string usage) : tokens_(tokens), usage_(std::move(usage)) {}

  ScenarioError Bad(const std::string& what) const { return ScenarioError::Malformed(what + " (usage: " + usage_ + ")"); }
  bool More() const { return pos_ < tokens_.size(); }
  // Has no bounds check, so More must have returned true first.
  const Token& Peek() const { return tokens_[pos_]; }

  const Token& Next(const char* what) {
    if (!More()) throw Bad(std::string(what) + " is missing");
    return tokens_[pos_++];
  }
  std::string Word(const char* what) { return Next(what).text; }
  double Number(const char* what) {
    const Token& t = Next(what);
    Value v;
    bool numeric = false;
    // A quoted number is a string and is refused here.
    if (!t.quoted) {
      try {
        // ParseNumber throws on text such as 3x. The exception is swallowed so that the message
        // below, with the argument's name and the usage, is the one the user sees.
        numeric = Literal::ParseNumber(t.text, v);
      } catch (const ScenarioError&) {
      }
    }
    if (!numeric) throw Bad(std::string(what) + " must be a number, not " + t.text);
    return v.AsDouble();
  }
  int64_t Integer(const char* what, int64_t min, int64_t max) {
    const Token& t = Next(what);
    Value v;
    bool numeric = false;
    if (!t.quoted) {
      try {
        numeric = Literal::ParseNumber(t.text, v);
      } catch (const ScenarioError&) {
      }
    }
    // The kind decides, not the value: 2.0 parses as a Float and is refused even though it is
    // whole.
    if (!numeric || v.kind != Value::Kind::Int) throw Bad(std::string(what) + " must be a whole number, not " + t.text);
    if (v.i < min || v.i > max)
      throw Bad(std::string(what) + " must be " + std::to_string(min) + " to " + std::to_string(max) + ", not " + t.text);
    return v.i;
  }
  Expression Expr() {
    if (!More()) throw Bad("an expression is missing");
    // The parser advances pos_ past the tokens it used, so the next read starts right after the
    // expression.
    return ExpressionParser::Parse(tokens_, pos_);
  }
  CompareOp Op(bool allowNear) {
    const Token& t = Next("a comparison");
    CompareOp op;
    if (t.quoted || !Comparison::ParseOp(t.text, op) || (op == CompareOp::Near && !allowNear))
      throw Bad("unknown comparison " + t.text + "; use == != < <= > >=" + (allowNear ? " or ~=" : ""));
    return op;
  }
  Literal ValueArg(const char* what) { return Literal::FromToken(Next(what)); }
  void End() {
    if (More()) throw Bad("unexpected " + tokens_[pos_].text);
  }

 private:
  // A reference, so the token vector must outlive this object.
  const std::vector<Token>& tokens_;
  std::string usage_;
  // Starts at 1 because token 0 is the command word.
  size_t pos_ = 1;
};

// Shared by until and expect. A tolerance is read only after ~=, so with another operator a
// further word is left to the caller: until takes it as its timeout, expect rejects it.
void ReadCheck(Args& a, ScenarioCommand& c) {
  c.expr = a.Expr();
  c.op = a.Op(true);
  c.value = a.ValueArg("the expected value");
  if (c.op == CompareOp::Near) {
    c.tolerance = a.Number("the tolerance");
    if (c.tolerance < 0) throw a.Bad("the tolerance must be 0 or more");
  }
}

float Reading(Args& a, const char* what) {
  double v = a.Number(what);
  if (v < -1 || v > 1) throw a.Bad(std::string(what) + " must lie in -1..1");
  return static_cast<float>(v);
}

}  // namespace

bool ScenarioParser::ParseLine(std::string_view line, int lineNumber, ScenarioCommand& c) {
  std::vector<Token> tokens = Tokenizer::Split(line);
  if (tokens.empty()) return false;
  // Clears what an earlier line left, so fields a branch does not set hold their defaults. A blank
  // line returns before this and leaves c untouched.
  c = ScenarioCommand{};
  c.line = lineNumber;
  const Token& head = tokens[0];
  // A quoted first word becomes an empty verb, which matches no branch and ends in the
  // unknown-command error.
  const std::string verb = head.quoted ? std::string() : head.text;
  // The runner casts a pref value to int, so the range is enforced while parsing.
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

  if (verb == "scene") {
    Args a(tokens, "scene NAME");
    c.verb = Verb::Scene;
    c.name = a.Word("the scene name");
    a.End();
  } else if (verb == "frames") {
    Args a(tokens, "frames N");
    c.verb = Verb::Frames;
    c.count = a.Integer("the frame count", 0, std::numeric_limits<int64_t>::max());
    a.End();
  } else if (verb == "wait") {
    Args a(tokens, "wait SECONDS");
    c.verb = Verb::Wait;
    c.seconds = a.Number("the seconds");
    // Written as a negation so that NaN is refused too.
    if (!(c.seconds >= 0) || std::isinf(c.seconds)) throw a.Bad("the seconds must be 0 or more");
    // The cap also keeps the runner's conversion to microseconds small: 86400 s is 86,400,000,000,
    // far inside int64_t.
    if (c.seconds > kMaxSeconds) throw a.Bad("the seconds must be at most " + std::to_string(kMaxSeconds) + " (a day)");
    a.End();
  } else if (verb == "until") {
    Args a(tokens, "until EXPR OP VALUE [TOLERANCE for ~=] [timeout SECONDS]");
    c.verb = Verb::Until;
    ReadCheck(a, c);
    // Set first, so it stands when the line has no timeout part.
    c.seconds = kDefaultTimeoutSeconds;
    if (a.More()) {
      if (a.Word("timeout") != "timeout") throw a.Bad("expected 'timeout'");
      c.seconds = a.Number("the timeout");
      // Zero is refused here, though wait accepts it.
      if (!(c.seconds > 0) || std::isinf(c.seconds)) throw a.Bad("the timeout must be more than 0");
      if (c.seconds > kMaxSeconds)
        throw a.Bad("the timeout must be at most " + std::to_string(kMaxSeconds) + " (a day)");
    }
    a.End();
  } else if (verb == "expect") {
    Args a(tokens, "expect EXPR OP VALUE, or expect EXPR ~= VALUE TOLERANCE");
    c.verb = Verb::Expect;
    ReadCheck(a, c);
    a.End();
  } else if (verb == "get") {
    Args a(tokens, "get EXPR");
    c.verb = Verb::Get;
    c.expr = a.Expr();
    a.End();
  } else if (verb == "set") {
    Args a(tokens, "set CLASS.field VALUE");
    c.verb = Verb::Set;
    c.expr = a.Expr();
    if (c.expr.kind != Expression::Kind::Path) throw a.Bad("only CLASS.field can be set");
    c.value = a.ValueArg("the value");
    a.End();
  } else if (verb == "call") {
    Args a(tokens, "call CLASS.OPERATION [ARG ...]");
    c.verb = Verb::Call;
    const Token& t = a.Next("the operation");
    if (t.quoted) throw a.Bad("the operation cannot be a string");
    // The operation is a single token, possibly with its arguments in parentheses; words after it
    // are added to the same step below. "call A.b 1 2" thus ends up like "call A.b(1, 2)".
    c.expr = ExpressionParser::ParsePath(t.text);
    PathStep& last = c.expr.steps.back();
    if (last.kind == PathStep::Kind::Index) throw a.Bad(t.text + " is not an operation");
    // Has to be read before the next line turns the step into a Call, or a plain name would look
    // as if it had parentheses.
    bool hadParens = last.kind == PathStep::Kind::Call;
    last.kind = PathStep::Kind::Call;
    while (a.More()) {
      if (hadParens) throw a.Bad("give the arguments either in parentheses or after the name, not both");
      Literal l = a.ValueArg("an argument");
      // Only the value is kept, so a bare word reaches the operation as a String and null as None.
      last.args.push_back(l.value);
    }
  } else if (verb == "pref") {
    Args a(tokens, "pref set-int KEY V | pref set-string KEY V | pref delete KEY | pref delete-all");
    std::string what = a.Word("set-int, set-string, delete or delete-all");
    if (what == "set-int") {
      c.verb = Verb::PrefSetInt;
      c.name = a.Word("the key");
      c.value.value = Value::Int(a.Integer("the value", kIntMin, kIntMax));
    } else if (what == "set-string") {
      c.verb = Verb::PrefSetString;
      c.name = a.Word("the key");
      // Word keeps the text as written, so an unquoted 5 is stored as the string 5.
      c.value.value = Value::String(a.Word("the value"));
    } else if (what == "delete") {
      c.verb = Verb::PrefDelete;
      c.name = a.Word("the key");
    } else if (what == "delete-all") {
      c.verb = Verb::PrefDeleteAll;
    } else {
      throw a.Bad("unknown pref command " + what);
    }
    a.End();
  } else if (verb == "pointer") {
    Args a(tokens, "pointer down X Y | pointer move X Y | pointer up");
    std::string what = a.Word("down, move or up");
    if (what == "down" || what == "move") {
      c.verb = what == "down" ? Verb::PointerDown : Verb::PointerMove;
      c.x = static_cast<float>(a.Number("X"));
      c.y = static_cast<float>(a.Number("Y"));
    } else if (what == "up") {
      // No position is read; x and y stay 0 and the runner does not use them.
      c.verb = Verb::PointerUp;
    } else {
      throw a.Bad("unknown pointer command " + what);
    }
    a.End();
  } else if (verb == "tap") {
    Args a(tokens, "tap X Y");
    c.verb = Verb::Tap;
    c.x = static_cast<float>(a.Number("X"));
    c.y = static_cast<float>(a.Number("Y"));
    a.End();
  } else if (verb == "touch") {
    Args a(tokens, "touch N down X Y | touch N move X Y | touch N up");
    c.verb = Verb::Touch;
    // The number identifies the finger across its down, move and up lines.
    c.count = a.Integer("the touch number", 0, 99);
    std::string what = a.Word("down, move or up");
    if (what == "down" || what == "move") {
      c.phase = what == "down" ? ScenarioCommand::TouchPhase::Down : ScenarioCommand::TouchPhase::Move;
      c.x = static_cast<float>(a.Number("X"));
      c.y = static_cast<float>(a.Number("Y"));
    } else if (what == "up") {
      c.phase = ScenarioCommand::TouchPhase::Up;
    } else {
      throw a.Bad("unknown touch phase " + what);
    }
    a.End();
  } else if (verb == "wheel") {
    Args a(tokens, "wheel DY");
    c.verb = Verb::Wheel;
    // The scroll amount travels in x, where the runner looks for it.
    c.x = static_cast<float>(a.Number("DY"));
    a.End();
  } else if (verb == "key") {
    Args a(tokens, "key NAME");
    c.verb = Verb::Key;
    c.name = a.Word("the key name");
    // SDL looks the name up. A name with a space, such as Left Shift, has to be quoted to arrive
    // as one word.
    c.count = SDL_GetKeyFromName(c.name.c_str());
    if (c.count == SDLK_UNKNOWN) throw a.Bad("unknown key " + c.name + " (key names such as Escape, Return, Backspace, A)");
    a.End();
  } else if (verb == "type") {
    Args a(tokens, "type \"TEXT\"");
    c.verb = Verb::Type;
    c.name = a.Word("the text");
    a.End();
  } else if (verb == "stick") {
    Args a(tokens, "stick NAME H V | stick NAME release");
    c.name = a.Word("the stick name");
    // Only the bare word counts as the keyword. A quoted one goes to the other branch and fails as
    // a number for H.
    if (a.More() && !a.Peek().quoted && a.Peek().text == "release") {
      a.Next("release");
      c.verb = Verb::StickRelease;
    } else {
      c.verb = Verb::StickHold;
      c.x = Reading(a, "H");
      c.y = Reading(a, "V");
    }
    a.End();
  } else if (verb == "screenshot") {
    Args a(tokens, "screenshot FILE");
    c.verb = Verb::Screenshot;
    c.name = a.Word("the file");
    a.End();
  } else if (verb == "print") {
    Args a(tokens, "print \"TEXT\"");
    c.verb = Verb::Print;
    c.name = a.Word("the text");
    while (a.More()) c.name += " " + a.Word("the text");
  } else {
    throw ScenarioError::Malformed("unknown command " + (head.quoted ? "\"" + head.text + "\"" : head.text) +
                                   " (scene, frames, wait, until, call, get, set, expect, pref, pointer, tap, touch, "
                                   "wheel, key, type, stick, screenshot, print)");
  }
  return true;
}

}  // namespace kr
