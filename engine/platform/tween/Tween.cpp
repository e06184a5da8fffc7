/*
 * Places tweens in time: Goto splits the seconds after the delay into a loop index and a position
 * in that loop, and ApplyAt eases the position and passes it to the apply callback. A sequence is
 * itself a tween, whose Goto hands its local time on to children at their offsets. Tween is a
 * handle sharing its core with other copies, and its setters do nothing when it is empty.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace kr {

void TweenCore::Begin() {
  started = true;
  if (onStart) onStart();
}

void TweenCore::ApplyAt(float local, int loopIndex) {
  float frac = duration > 0 ? std::clamp(local / duration, 0.0f, 1.0f) : 1.0f;
  // Odd loops run backwards, and the flip comes before the easing: a quarter of the way into loop
  // 1 gives 0.75.
  if (yoyo && (loopIndex % 2) == 1) frac = 1.0f - frac;
  if (apply) apply(Evaluate(ease, frac));
  if (onUpdate) onUpdate();
}

bool TweenCore::Goto(float t) {
  // Beginning here rather than at creation lets onStart capture the start value once the delay has
  // passed.
  if (!started) Begin();
  if (duration <= 0) {
    ApplyAt(0, 0);
    return loops >= 0;
  }
  if (loops >= 0 && t >= TotalDuration()) {
    // Lands exactly on the end whatever the step size. With two yoyo loops the last index is 1, so
    // the tween ends at its start value; zero loops count as one.
    ApplyAt(duration, std::max(loops, 1) - 1);
    return true;
  }
  int index = static_cast<int>(std::floor(t / duration));
  ApplyAt(t - static_cast<float>(index) * duration, index);
  return false;
}

void TweenCore::Rewind() {
  // A tween that has not begun has no captured start value to apply.
  if (started) ApplyAt(0, 0);
  elapsed = 0;
  completed = false;
}

Tween& Tween::SetEase(Ease e) {
  if (core_) core_->ease = e;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (core_) core_->delay = s;
  return *this;
}
Tween& Tween::SetLoops(int loops, bool yoyo) {
  if (core_) {
    core_->loops = loops;
    core_->yoyo = yoyo;
  }
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (core_) core_->target = target ? target->GetLife() : nullptr;
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->killed) return;
  // An endless tween has no end to jump to, so it is only killed.
  if (complete && core_->loops >= 0) {
    core_->Goto(core_->TotalDuration());
    core_->completed = true;
    // Set before the callback, so a Kill made inside it returns at once.
    core_->killed = true;
    if (core_->onComplete) core_->onComplete();
    return;
  }
  core_->killed = true;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
void Tween::Pause() {
  if (IsActive()) core_->paused = true;
}
void Tween::Play() {
  if (IsActive()) core_->paused = false;
}
void Tween::Restart() {
  if (!IsActive()) return;
  core_->Rewind();
  core_->paused = false;
}

void SequenceCore::Add(float at, const std::shared_ptr<TweenCore>& t) {
  if (!t) return;
  t->nested = true;
  children.push_back({at, t});
  // Measured once, when added: at 1 with delay 0.5 and two loops of 1 s, the child ends at 3.5.
  // Changing its delay or loops later does not lengthen the sequence.
  float span = at + t->delay + std::max(0.0f, t->TotalDuration());
  duration = std::max(duration, span);
}

void SequenceCore::GotoLocal(float local) {
  for (auto& c : children) {
    // The done flag keeps a child's completion to one run per loop of the sequence.
    if (c.done || c.tween->killed) continue;
    float ct = local - c.at - c.tween->delay;
    if (ct < 0) continue;
    if (c.tween->TargetGone()) {
      c.done = true;
      continue;
    }
    float total = std::max(0.0f, c.tween->TotalDuration());
    bool finished = c.tween->Goto(std::min(ct, total));
    if (finished || ct >= total) {
      c.done = true;
      if (c.tween->onComplete) c.tween->onComplete();
    }
  }
}

bool SequenceCore::Goto(float t) {
  if (!started) Begin();
  if (duration <= 0) {
    GotoLocal(0);
    return loops >= 0;
  }
  bool finite = loops >= 0;
  if (finite && t >= TotalDuration()) {
    int last = std::max(loops, 1) - 1;
    if (last != lastLoop) {
      GotoLocal(duration);
      Rewind();
      // Comes after Rewind, which resets lastLoop to 0.
      lastLoop = last;
    }
    GotoLocal(duration);
    if (onUpdate) onUpdate();
    return true;
  }
  int index = static_cast<int>(std::floor(t / duration));
  // A long step plays out each loop it crosses: with duration 1, going from loop 0 to t = 2.5
  // finishes loops 0 and 1, then lands at 0.5 in loop 2.
  while (lastLoop < index) {
    // Finish the loop that ended, then put every child back to its start for the next one.
    GotoLocal(duration);
    // Backwards, so that when children animate the same value the earliest one's start is applied
    // last and stands.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (it->tween->started) it->tween->Goto(0);
      it->done = false;
    }
    lastLoop++;
  }
  GotoLocal(t - static_cast<float>(index) * duration);
  if (onUpdate) onUpdate();
  return false;
}

void SequenceCore::Rewind() {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (it->tween->started) it->tween->Goto(0);
    it->done = false;
  }
  elapsed = 0;
  completed = false;
  lastLoop = 0;
}

Sequence::Sequence() {
  auto core = std::make_shared<SequenceCore>();
  core->ease = Ease::Linear;
  TweenManager::Get().Add(core);
  tween_ = Tween(core);
}

static SequenceCore* AsSequence(const Tween& t) { return static_cast<SequenceCore*>(t.Core().get()); }

Sequence& Sequence::Append(const Tween& t) {
  SequenceCore* s = AsSequence(tween_);
  // Read before Add, which moves the end; Join uses it to start alongside this tween.
  s->lastAppendedAt = s->duration;
  s->Add(s->duration, t.Core());
  return *this;
}
Sequence& Sequence::Join(const Tween& t) {
  SequenceCore* s = AsSequence(tween_);
  s->Add(s->lastAppendedAt, t.Core());
  return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
  AsSequence(tween_)->Add(at, t.Core());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = AsSequence(tween_);
  // Leaves lastAppendedAt alone, so a Join after an interval still lines up with the last appended
  // tween.
  s->duration += seconds;
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A tween of zero length, finished as soon as the timeline reaches it, which runs fn as its
  // completion.
  auto c = std::make_shared<TweenCore>();
  c->onComplete = std::move(fn);
  SequenceCore* s = AsSequence(tween_);
  s->Add(s->duration, c);
  return *this;
}

}  // namespace kr
