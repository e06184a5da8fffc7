/*
 * Reports the use of a dead Ref by throwing DeadReference, with an assert before it that is
 * skipped while the DeadReferenceAllowed counter is above zero.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>

namespace kr {

namespace {
std::string Readable(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  // __cxa_demangle allocates with malloc, so free releases it; on failure name is null, which free
  // ignores.
  std::free(name);
  if (out.rfind("kr::", 0) == 0) out.erase(0, 4);
  return out;
}
}  // namespace

int& DeadReferenceAllowed::Depth() {
  static int depth = 0;
  return depth;
}

void ThrowDeadReference(const std::type_info& type) {
  assert(DeadReferenceAllowed::Active() && "went through a dead or null Ref");
  throw DeadReference(Readable(type));
}

}  // namespace kr
