// Which registration blocks have run, so each runs once and a test can find a block no list calls.
#pragma once
#include <set>
#include <string>

namespace kr {

class RegistrationBlocks {
 public:
  // Marks the block as run; false when it already had.
  static bool Begin(const std::string& tag);
  static bool HasRun(const std::string& tag);
  static const std::set<std::string>& Run();

 private:
  static std::set<std::string>& Tags();
};

}  // namespace kr
