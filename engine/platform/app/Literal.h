// Values written in a script: numbers, true/false, null, strings, bare names and vectors.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Tokenizer.h"
#include "platform/core/Value.h"

namespace kr {

struct Literal {
  // Int, Float (64-bit), Bool, String, Vec2/Vec3/Vec4, or None for null.
  Value value;
  // A bare word: a string that may also name an enumeration's value.
  bool isName = false;
  bool isNull = false;

  std::string ToString() const { return isName ? value.s : isNull ? "null" : value.ToString(); }

  // Throws ScenarioError (Malformed) for text that is no value.
  static Literal FromToken(const Token& token);
  static Literal FromText(std::string_view text);
  // Comma-separated literals, as between the parentheses of an operation call.
  static std::vector<Literal> ListFromText(std::string_view text);
  // A bare word that looks numeric must be a valid number; false when it does not look numeric.
  static bool ParseNumber(std::string_view text, Value& out);
};

}  // namespace kr
