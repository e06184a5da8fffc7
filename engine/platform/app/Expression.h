// A parsed scenario expression: what `get`, `set`, `expect` and `until` read or write.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace kr {

struct PathStep {
  enum class Kind { Member, Index, Call };
  Kind kind = Kind::Member;
  std::string name;         // Member, Call
  size_t index = 0;         // Index
  std::vector<Value> args;  // Call
};

struct Expression {
  enum class Kind { Scene, Time, Frame, PrefInt, PrefString, PrefHas, PrefCount, LogCount, LogLast, Path };
  Kind kind = Kind::Path;
  std::string text;       // as written, for what the runner prints
  std::string key;        // pref.* and log.count
  std::string className;  // Path: the class the path starts from
  std::vector<PathStep> steps;
};

}  // namespace kr
