// Reads scenario expressions: scene, time, frame, pref.*, log.*, and CLASS.member paths.
#pragma once
#include <string_view>
#include <vector>

#include "platform/app/Expression.h"
#include "platform/app/Tokenizer.h"

namespace kr {

class ExpressionParser {
 public:
  // Reads one expression starting at tokens[pos] (pref.* and log.count take the next argument as
  // their key) and leaves pos after it. Throws ScenarioError (Malformed).
  static Expression Parse(const std::vector<Token>& tokens, size_t& pos);
  // A path in one word: Camera.position.x, GlobalDatas.hole_results[2].score, GlobalDatas.GetPar(1, 3).
  static Expression ParsePath(std::string_view word);
};

}  // namespace kr
