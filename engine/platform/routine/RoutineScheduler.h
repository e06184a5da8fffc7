// Keeps every running routine and resumes each when its wait is over.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace kr {

class Component;

struct RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::shared_ptr<Life> ownerLife;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost routine that is waiting
  RoutineWait wait = RoutineWait::None;
  int64_t wakeMicros = 0;
  std::function<bool()> predicate;
  int64_t suspendFrame = 0;
  bool suspendedInEndPhase = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  uint64_t Start(Component* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Component* owner);
  void ResumeFramePhase();
  void ResumeEndOfFramePhase();
  void Clear();
  size_t Count() const;

  // Used by the awaiters.
  void Suspend(RoutineEntry* entry, std::coroutine_handle<> leaf, WaitAwaiter& w);
  void Finish(RoutineEntry* entry);

 private:
  void ResumeEntry(RoutineEntry* e);
  void Compact();
  bool OwnerGone(const RoutineEntry& e) const;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint64_t nextId_ = 1;
  bool inEndPhase_ = false;
  int running_ = 0;
};

}  // namespace kr
