// Checks a screen file completely and turns it into a ScreenDesc; nothing is built from a file that fails.
#pragma once
#include <string>

#include "scenes/schema/SchemaErrors.h"
#include "scenes/ui/ScreenDesc.h"

namespace screen {

class ScreenSchema {
 public:
  static constexpr int kFormat = 1;

  // True when the text is a good screen; otherwise `errors` names every problem with its JSON path.
  static bool Read(const std::string& text, ScreenDesc& out, schema::SchemaErrors& errors);
};

}  // namespace screen
