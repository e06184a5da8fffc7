/*
 * Keeps the tags of begun blocks in one set; insert reports whether a tag was new, which is how
 * Begin admits a block once.
 */
#include "platform/core/RegistrationBlocks.h"

namespace kr {

std::set<std::string>& RegistrationBlocks::Tags() {
  static std::set<std::string> tags;
  return tags;
}

bool RegistrationBlocks::Begin(const std::string& tag) { return Tags().insert(tag).second; }
bool RegistrationBlocks::HasRun(const std::string& tag) { return Tags().count(tag) != 0; }
const std::set<std::string>& RegistrationBlocks::Run() { return Tags(); }

}  // namespace kr
