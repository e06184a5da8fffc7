/*
 * Turns tokens into an Expression without asking the registry whether the names exist. Parse looks
 * up the first token among the fixed words and takes a second token as the key where the word
 * needs one; any other word goes to ParsePath, which cuts it into a class name and steps.
 * ReadIdent and the code around it move a shared position forward through the word, and what does
 * not fit is thrown as Malformed.
 */
#include "platform/app/ExpressionParser.h"

#include <cctype>
#include <map>

#include "platform/app/Literal.h"
#include "platform/app/ScenarioError.h"

namespace kr {

// The cast matters because std::isalpha and std::isalnum are undefined for negative values, which
// a plain char can hold for bytes outside ASCII.
static bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
static bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Returns an empty string and leaves pos where it was if no name starts there; both uses in
// ParsePath treat that as an error.
static std::string ReadIdent(std::string_view word, size_t& pos) {
  size_t start = pos;
  if (pos >= word.size() || !IsIdentStart(word[pos])) return {};
  while (pos < word.size() && IsIdentChar(word[pos])) ++pos;
  return std::string(word.substr(start, pos - start));
}

// The position of the bracket closing the one at `open`, skipping quoted strings.
static size_t MatchingClose(std::string_view word, size_t open) {
  char opener = word[open];
  char closer = opener == '(' ? ')' : ']';
  int depth = 0;
  for (size_t i = open; i < word.size(); ++i) {
    char c = word[i];
    if (c == '"') {
      Tokenizer::ReadQuoted(word, i);
      // The step back cancels the loop's own increment, so the character after the string is
      // looked at as well.
      --i;
      continue;
    }
    if (c == opener) depth++;
    // Only brackets of the opener's kind are counted. In (1,(2)) the depth goes 1, 2, 1, 0, and
    // the last parenthesis is the match.
    if (c == closer && --depth == 0) return i;
  }
  throw ScenarioError::Malformed("'" + std::string(1, closer) + "' is missing in " + std::string(word));
}

Expression ExpressionParser::ParsePath(std::string_view word) {
  Expression e;
  e.kind = Expression::Kind::Path;
  e.text = std::string(word);
  auto bad = [&](const std::string& what) {
    return ScenarioError::Malformed(what + " in expression " + std::string(word));
  };
  size_t pos = 0;
  e.className = ReadIdent(word, pos);
  if (e.className.empty()) throw bad("a class name must come first");
  // Requiring the dot means a returned path has at least one step and that its first step is a
  // member or a call, not an index. GlobalDatas.hole_results[2].score gives the steps
  // hole_results, 2 and score.
  if (pos >= word.size() || word[pos] != '.') throw bad("expected CLASS.field after the class name");
  while (pos < word.size()) {
    char c = word[pos];
    if (c == '.') {
      ++pos;
      PathStep step;
      step.name = ReadIdent(word, pos);
      if (step.name.empty()) throw bad("a name must follow '.'");
      if (pos < word.size() && word[pos] == '(') {
        size_t close = MatchingClose(word, pos);
        step.kind = PathStep::Kind::Call;
        for (const Literal& l : Literal::ListFromText(word.substr(pos + 1, close - pos - 1)))
          step.args.push_back(l.value);
        pos = close + 1;
      }
      e.steps.push_back(std::move(step));
    } else if (c == '[') {
      size_t close = MatchingClose(word, pos);
      Value index;
      std::string_view inside = word.substr(pos + 1, close - pos - 1);
      while (!inside.empty() && inside.front() == ' ') inside.remove_prefix(1);
      while (!inside.empty() && inside.back() == ' ') inside.remove_suffix(1);
      // The sign is tested before the cast to size_t below, which would turn -1 into a huge index.
      if (!Literal::ParseNumber(inside, index) || index.kind != Value::Kind::Int || index.i < 0)
        throw bad("an index must be a whole number 0 or more, not '" + std::string(inside) + "'");
      PathStep step;
      step.kind = PathStep::Kind::Index;
      step.index = static_cast<size_t>(index.i);
      e.steps.push_back(std::move(step));
      pos = close + 1;
    } else {
      throw bad("unexpected '" + std::string(1, c) + "'");
    }
  }
  return e;
}

Expression ExpressionParser::Parse(const std::vector<Token>& tokens, size_t& pos) {
  if (pos >= tokens.size()) throw ScenarioError::Malformed("an expression is missing");
  const Token& head = tokens[pos];
  if (head.quoted) throw ScenarioError::Malformed("an expression cannot be a string: \"" + head.text + "\"");
  static const std::map<std::string, std::pair<Expression::Kind, bool>> kSpecial = {
      {"scene", {Expression::Kind::Scene, false}},       {"time", {Expression::Kind::Time, false}},
      {"frame", {Expression::Kind::Frame, false}},       {"pref.int", {Expression::Kind::PrefInt, true}},
      {"pref.string", {Expression::Kind::PrefString, true}}, {"pref.has", {Expression::Kind::PrefHas, true}},
      {"pref.count", {Expression::Kind::PrefCount, false}},  {"log.count", {Expression::Kind::LogCount, true}},
      {"log.last", {Expression::Kind::LogLast, false}},
  };
  auto it = kSpecial.find(head.text);
  if (it == kSpecial.end()) {
    // Without this test a mistyped pref. or log. word would be taken for a path and reported as an
    // unknown class.
    if (head.text.rfind("pref.", 0) == 0 || head.text.rfind("log.", 0) == 0)
      throw ScenarioError::Malformed("unknown expression " + head.text +
                                     " (pref.int, pref.string, pref.has, pref.count, log.count, log.last)");
    ++pos;
    return ParsePath(head.text);
  }
  Expression e;
  e.kind = it->second.first;
  e.text = head.text;
  ++pos;
  if (it->second.second) {
    if (pos >= tokens.size()) throw ScenarioError::Malformed(head.text + " needs a " +
                                                             (e.kind == Expression::Kind::LogCount ? "TEXT" : "KEY"));
    const Token& key = tokens[pos++];
    e.key = key.text;
    // The key keeps the bare text for lookups, while text gets a quoted key back in its printed
    // form.
    e.text += " " + (key.quoted ? Value::String(key.text).ToString() : key.text);
  }
  return e;
}

}  // namespace kr
