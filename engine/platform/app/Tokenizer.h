// Splits one scenario line into its arguments: blanks separate, quotes group, '#' ends the line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kr {

struct Token {
  std::string text;  // a quoted argument without its quotes and with escapes resolved
  bool quoted = false;
  int column = 1;    // 1-based, where the argument starts
};

// A bare argument runs to the next blank, except inside ( ) or [ ], so an operation call such as
// GlobalDatas.GetHoleResult(1, 2) stays one argument; quoted strings inside it are kept as written
// for the expression parser to read. Errors throw ScenarioError (Malformed) naming the column.
class Tokenizer {
 public:
  static std::vector<Token> Split(std::string_view line);
  // Resolves the escapes of a quoted string whose opening quote is at `pos`; leaves `pos` after
  // the closing quote.
  static std::string ReadQuoted(std::string_view text, size_t& pos);
};

}  // namespace kr
