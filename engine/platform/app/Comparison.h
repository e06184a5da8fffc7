// The checks of `expect` and `until`: a read value against a written one.
#pragma once
#include <string_view>

#include "platform/app/Literal.h"
#include "platform/core/Value.h"

namespace kr {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

// Numbers compare by value whatever their type; when either side is a 32-bit float both are
// rounded to 32 bits first, so a check agrees with what `get` prints. An enumeration compares with
// its value's name or its number. Strings order bytewise. Vectors and colours take == != ~= only,
// references == and != against null. Anything else throws ScenarioError (Malformed).
class Comparison {
 public:
  static bool ParseOp(std::string_view text, CompareOp& op);
  static const char* OpText(CompareOp op);
  static bool Holds(const Value& actual, CompareOp op, const Literal& expected, double tolerance = 0);
};

}  // namespace kr
