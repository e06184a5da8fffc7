/*
 * Cuts a line into tokens in a single pass, with `pos` as the shared cursor: Split moves it over
 * blanks and bare words and hands it to ReadQuoted at each quote. Malformed input throws at once,
 * so a caller gets all the tokens or none.
 */
#include "platform/app/Tokenizer.h"

#include "platform/app/ScenarioError.h"

namespace kr {

// '\r' counts as a blank, so lines with Windows endings leave no stray character in the last
// token.
static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

static std::string At(size_t pos) { return "column " + std::to_string(pos + 1) + ": "; }

// For "a\"b" at position 0 this returns a"b and leaves `pos` at 6, just past the closing quote.
std::string Tokenizer::ReadQuoted(std::string_view text, size_t& pos) {
  size_t start = pos;
  std::string out;
  ++pos;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      // A backslash at the very end has nothing to escape, so it ends in the "not closed" error
      // below.
      if (pos + 1 >= text.size()) break;
      char e = text[pos + 1];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default: throw ScenarioError::Malformed(At(pos) + "unknown escape \\" + std::string(1, e) + " in a string");
      }
      pos += 2;
      continue;
    }
    out += c;
    ++pos;
  }
  throw ScenarioError::Malformed(At(start) + "string is not closed (a \" is missing)");
}

std::vector<Token> Tokenizer::Split(std::string_view line) {
  std::vector<Token> tokens;
  size_t pos = 0;
  while (pos < line.size()) {
    char c = line[pos];
    if (IsBlank(c)) {
      ++pos;
      continue;
    }
    if (c == '#') break;
    Token t;
    t.column = static_cast<int>(pos) + 1;
    if (c == '"') {
      t.quoted = true;
      t.text = ReadQuoted(line, pos);
      // Refuses "a"b, which would otherwise silently become two tokens.
      if (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '#')
        throw ScenarioError::Malformed(At(pos) + "a blank must follow a quoted string");
      tokens.push_back(std::move(t));
      continue;
    }
    // A bare word; brackets nest and may hold blanks and quoted strings.
    std::string closers;
    size_t start = pos;
    while (pos < line.size()) {
      char d = line[pos];
      // '#' ends the word even inside brackets, so f(1 # x fails below with "')' is missing".
      if (d == '#' || (closers.empty() && IsBlank(d))) break;
      if (d == '"') {
        if (closers.empty()) throw ScenarioError::Malformed(At(pos) + "a quote inside a word; put a blank before it");
        size_t q = pos;
        // Called only to move `pos` past the string, so that brackets, blanks or '#' inside it do
        // not count. The raw text, quotes included, is appended instead of the result.
        ReadQuoted(line, pos);
        t.text.append(line.substr(q, pos - q));
        continue;
      }
      // `closers` is a stack of the brackets still owed: after f([ it holds ")]", so only ']' may
      // close next.
      if (d == '(' || d == '[') closers.push_back(d == '(' ? ')' : ']');
      if (d == ')' || d == ']') {
        if (closers.empty() || closers.back() != d)
          throw ScenarioError::Malformed(At(pos) + "unexpected '" + std::string(1, d) + "'");
        closers.pop_back();
      }
      t.text += d;
      ++pos;
    }
    if (!closers.empty())
      throw ScenarioError::Malformed(At(start) + "'" + std::string(1, closers.back()) + "' is missing");
    tokens.push_back(std::move(t));
  }
  return tokens;
}

}  // namespace kr
