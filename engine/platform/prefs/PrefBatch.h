// A scoped batch of preference writes: commits as one transaction, or rolls back when dropped.
#pragma once
#include <cstdint>

namespace kr {

class PrefStore;

// A multi-key save lands whole or not at all:
//   PrefBatch batch(store);  store.SetInt(...); store.SetString(...);  batch.Commit();
// Leaving the scope without Commit (an early return, an error) discards every write in it.
class PrefBatch {
 public:
  explicit PrefBatch(PrefStore& target);
  ~PrefBatch();
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

  // True when the writes landed (or, nested, were handed to the outer batch).
  bool Commit();
  void Rollback();

 private:
  bool Live() const;

  PrefStore& store;
  std::uint64_t epoch;
  bool open = true;
};

}  // namespace kr
