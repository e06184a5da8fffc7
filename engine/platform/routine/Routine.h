// Timed routines as C++20 coroutines: a component starts one; it waits for time, frames or conditions.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace kr {

struct RoutineEntry;

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, Until };

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as part of the awaiting one and resumes after it has finished.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().entry = parent.promise().entry;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Suspends the awaiting routine; the scheduler resumes it when its wait is over.
struct WaitAwaiter {
  RoutineWait kind;
  float seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);  // takes the predicate out of the awaiter
  void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
// Game time (scaled); resumes on the first frame at or after the deadline.
inline WaitAwaiter WaitSeconds(float s) { return {RoutineWait::Seconds, s, {}}; }
// Checked once per frame, from the next frame on.
// g++ 12 destroys a closure temporary inside a co_await expression twice: with a lambda that captures
// anything but plain pointers, name the awaiter first (`auto w = WaitUntil(...); co_await w;`).
inline WaitAwaiter WaitUntil(std::function<bool()> p) { return {RoutineWait::Until, 0, std::move(p)}; }

}  // namespace kr
