/*
 * Stores each problem as a finished line and joins the first twenty into one text for the log.
 */
#include "scenes/schema/SchemaErrors.h"

namespace schema {

namespace {
constexpr size_t kShownLines = 20;
}

void SchemaErrors::Add(const std::string& path, const std::string& what) {
  lines_.push_back(file_ + ": " + (path.empty() ? std::string("(top level)") : path) + ": " + what);
}

std::string SchemaErrors::Text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size() && i < kShownLines; ++i) {
    if (i) out += '\n';
    out += lines_[i];
  }
  // With 23 problems, 20 lines are shown and the last reports 3 more.
  if (lines_.size() > kShownLines)
    out += "\n" + file_ + ": and " + std::to_string(lines_.size() - kShownLines) + " more problems";
  return out;
}

}  // namespace schema
