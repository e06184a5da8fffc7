// The game's preferences: one process-wide PrefStore behind static calls.
#include "platform/prefs/Prefs.h"

namespace kr {

PrefStore& Prefs::Store() {
  static PrefStore store;
  return store;
}

}  // namespace kr
