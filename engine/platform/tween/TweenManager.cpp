/*
 * Adds the frame's time to each active tween and passes what exceeds the delay to Goto, killing
 * the tween when that reports the end. Killed tweens, and those a sequence has taken over, are
 * dropped after the pass.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace kr {

TweenManager& TweenManager::Get() {
  static TweenManager* m = new TweenManager;
  return *m;
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) { tweens_.push_back(core); }

void TweenManager::Update(float dt) {
  // Callbacks may add tweens; they start advancing next frame.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy, because a callback that adds a tween may reallocate the vector.
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->killed || t->nested) continue;
    if (t->TargetGone()) {
      t->killed = true;
      continue;
    }
    if (t->paused) continue;
    t->elapsed += dt;
    if (t->elapsed < t->delay) continue;
    if (t->Goto(t->elapsed - t->delay)) {
      t->completed = true;
      // Killed before its completion runs, so the callback already sees the tween as inactive.
      t->killed = true;
      if (t->onComplete) t->onComplete();
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; }),
                tweens_.end());
}

void TweenManager::Clear() {
  // Handles elsewhere share these cores, so the mark is what makes them report inactive.
  for (auto& t : tweens_) t->killed = true;
  tweens_.clear();
}

size_t TweenManager::Count() const {
  size_t c = 0;
  for (auto& t : tweens_)
    if (!t->killed) c++;
  return c;
}

void TweenManager::KillTarget(const Object* target) {
  for (auto& t : tweens_)
    if (t->target && target && t->target == target->GetLife()) t->killed = true;
}

}  // namespace kr
