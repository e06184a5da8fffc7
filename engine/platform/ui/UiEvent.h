// A list of listeners a UI control calls: a button's click, a slider's new value.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace kr {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a token for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(int token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.id == token; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Listeners added or removed while it runs take effect next time. One that throws is logged
  // and the others still run: a broken handler must not stop the frame.
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (auto& e : snapshot) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        Log::Error(std::string("UI: a listener threw: ") + ex.what());
      } catch (...) {
        Log::Error("UI: a listener threw something that is not an exception");
      }
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace kr
