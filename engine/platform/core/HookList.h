// An ordered list of callbacks, each added and removed by its owner through a token.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kr {

// Owners come and go in any order, so nobody wraps anybody: each keeps the token Add gave and
// removes exactly its own callback. Token 0 is never given out and means "none".
template <class... Args>
class HookList {
 public:
  using Fn = std::function<void(Args...)>;

  // Lower orders run first; equal orders run in the order they were added.
  int Add(Fn fn, int order = 0) {
    int token = next_++;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    entries_.insert(at, Entry{token, order, std::make_shared<const Fn>(std::move(fn))});
    return token;
  }
  // An unknown token (already removed, or 0) is ignored.
  void Remove(int token) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; }),
                   entries_.end());
  }
  bool Contains(int token) const {
    return std::any_of(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
  }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // A callback may add or remove callbacks: one removed meanwhile is not called, one added waits
  // for the next run.
  void operator()(Args... args) const {
    if (entries_.empty()) return;
    std::vector<Entry> list = entries_;
    for (const Entry& e : list)
      if (Contains(e.token)) (*e.fn)(args...);
  }

 private:
  struct Entry {
    int token;
    int order;
    std::shared_ptr<const Fn> fn;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace kr
