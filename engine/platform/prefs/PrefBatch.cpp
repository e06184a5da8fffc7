// A scoped batch of preference writes: commits as one transaction, or rolls back when dropped.
#include "platform/prefs/PrefBatch.h"

#include "platform/prefs/PrefStore.h"

namespace kr {

PrefBatch::PrefBatch(PrefStore& target) : store(target) {
  store.BeginBatch();
  epoch = store.Epoch();
}

PrefBatch::~PrefBatch() { Rollback(); }

// A store closed or reopened since the batch began has already dropped it; ending it now
// would end some later batch instead.
bool PrefBatch::Live() const { return open && store.Epoch() == epoch; }

bool PrefBatch::Commit() {
  if (!Live()) {
    open = false;
    return false;
  }
  open = false;
  return store.CommitBatch();
}

void PrefBatch::Rollback() {
  if (Live()) store.RollbackBatch();
  open = false;
}

}  // namespace kr
