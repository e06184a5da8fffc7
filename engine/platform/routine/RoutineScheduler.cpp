/*
 * Drives coroutines from the frame loop. Start runs a routine at once up to its first wait; a wait
 * records its kind and the innermost handle in the routine's entry, and the two phase methods
 * resume entries whose wait is over. Finishing or stopping marks an entry done, and Compact later
 * destroys its coroutine and drops it.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace kr {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // The continuation is checked first because an awaited routine shares its parent's entry:
  // calling Finish here would end the whole chain when only the inner routine is over. Returning
  // the parent's handle resumes it directly, without waiting for a phase.
  if (p.continuation) return p.continuation;
  if (p.entry) RoutineScheduler::Get().Finish(p.entry);
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Exceptions do not cross the frame loop: a routine that throws is a bug.
  Log::Write(LogType::Exception, "uncaught exception in a routine");
  std::abort();
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  if (h.promise().entry) RoutineScheduler::Get().Suspend(h.promise().entry, h, *this);
}

RoutineScheduler& RoutineScheduler::Get() {
  // Never destroyed, like the engine: routines still waiting at exit keep their frames.
  static RoutineScheduler* s = new RoutineScheduler;
  return *s;
}

uint64_t RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // Ids start at 1, so 0 matches no entry when passed to Stop.
  if (!h) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextId_++;
  e->owner = owner;
  e->ownerLife = owner ? owner->GetLife() : nullptr;
  e->root = h;
  e->leaf = h;
  // Must be set before the first resume, since the awaiters find the entry through the promise.
  h.promise().entry = e.get();
  RoutineEntry* raw = e.get();
  uint64_t id = e->id;
  entries_.push_back(std::move(e));
  ResumeEntry(raw);
  return id;
}

void RoutineScheduler::Suspend(RoutineEntry* e, std::coroutine_handle<> leaf, WaitAwaiter& w) {
  e->leaf = leaf;
  e->wait = w.kind;
  e->predicate = std::move(w.predicate);
  // ResumeFramePhase compares this with the current frame, so a wait begun in frame 10 can end
  // there in frame 11 at the earliest, even WaitSeconds(0).
  e->suspendFrame = Time::frameCount();
  e->suspendedInEndPhase = inEndPhase_;
  if (w.kind == RoutineWait::Seconds)
    e->wakeMicros = Time::TimeMicros() + static_cast<int64_t>(std::llround(static_cast<double>(w.seconds) * 1e6));
}

void RoutineScheduler::Finish(RoutineEntry* e) { e->done = true; }

void RoutineScheduler::ResumeEntry(RoutineEntry* e) {
  e->wait = RoutineWait::None;
  // A counter rather than a flag, because a routine may start another and so nest these calls.
  running_++;
  e->leaf.resume();
  running_--;
}

bool RoutineScheduler::OwnerGone(const RoutineEntry& e) const {
  if (!e.owner) return false;
  // The life is tested before the owner is dereferenced, as the pointer may dangle. Below, an
  // inactive node also counts as gone: its routines are ended, not paused.
  if (!e.ownerLife || !e.ownerLife->alive || e.owner->IsDestroying()) return true;
  Node* n = e.owner->GetNode();
  return !n || !n->IsActiveInHierarchy();
}

// A routine may stop itself: it runs on to its next wait and is then not resumed, and its frame is
// freed by a later Compact.
void RoutineScheduler::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id && !e->done) e->done = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->done = true;
  Compact();
}

void RoutineScheduler::ResumeFramePhase() {
  int64_t frame = Time::frameCount();
  // Routines started during the pass lie beyond this count; Start has already run them to their
  // first wait.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = entries_[i].get();
    if (e->done) continue;
    if (OwnerGone(*e)) {
      e->done = true;
      continue;
    }
    if (e->suspendFrame >= frame) continue;
    bool ready = false;
    switch (e->wait) {
      case RoutineWait::NextFrame: ready = true; break;
      case RoutineWait::Seconds: ready = Time::TimeMicros() >= e->wakeMicros; break;
      case RoutineWait::Until: ready = !e->predicate || e->predicate(); break;
      default: break;
    }
    if (ready) ResumeEntry(e);
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
  inEndPhase_ = true;
  int64_t frame = Time::frameCount();
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = entries_[i].get();
    if (e->done || e->wait != RoutineWait::EndOfFrame) continue;
    if (OwnerGone(*e)) {
      e->done = true;
      continue;
    }
    // A wait begun earlier in this frame ends now; one begun during the end phase holds until a
    // later frame.
    if (e->suspendFrame == frame && e->suspendedInEndPhase) continue;
    ResumeEntry(e);
  }
  inEndPhase_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  // Never free a frame while routines are running: one of them may be the caller.
  if (running_ > 0) return;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->done) return false;
    // Destroying the root also ends routines it is awaiting, since the Routine objects held in its
    // frame destroy their own handles.
    if (e->root) e->root.destroy();
    return true;
  });
  entries_.erase(it, entries_.end());
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->done = true;
  Compact();
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  // Entries marked done can stay in the list until Compact runs, so they are left out.
  for (auto& e : entries_)
    if (!e->done) n++;
  return n;
}

}  // namespace kr
