// File text to JSON: keys written twice and broken text are reported with where they are.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "scenes/schema/SchemaErrors.h"

namespace schema {

class JsonText {
 public:
  // False with the reason (at "line L, column C") when the text is not JSON; keys written twice are
  // reported by their path but do not stop the parse.
  static bool Parse(const std::string& text, nlohmann::json& out, SchemaErrors& errors);
};

}  // namespace schema
