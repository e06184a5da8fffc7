// Tween handles: a value animated over time, with delay, ease, loops and callbacks.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace kr {

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1 repeats without end
  bool yoyo = false;
  std::shared_ptr<Life> target;  // the tween dies with it
  std::function<void()> onStart;    // captures the start value
  std::function<void(float eased)> apply;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  float elapsed = 0;  // since the tween was (re)started, delay included
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool nested = false;  // driven by a sequence, not by the manager

  // Sets the state at `t` seconds after the delay; returns true once the last loop has finished.
  virtual bool Goto(float t);
  virtual void Begin();
  virtual void Rewind();
  float TotalDuration() const { return loops < 0 ? -1.0f : duration * static_cast<float>(loops); }
  bool TargetGone() const { return target && !target->alive; }

 protected:
  void ApplyAt(float localInLoop, int loopIndex);
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, bool yoyo = false);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& SetTarget(const Object* target);

  // Stops it for good; with `complete` it jumps to the end and runs its completion first.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;
  void Pause();
  void Play();
  // From its beginning, delay included.
  void Restart();
  float Duration() const { return core_ ? core_->duration : 0; }
  float Delay() const { return core_ ? core_->delay : 0; }
  float Elapsed() const { return core_ ? core_->elapsed : 0; }

  const std::shared_ptr<TweenCore>& Core() const { return core_; }

 private:
  std::shared_ptr<TweenCore> core_;
};

// Children placed on one timeline: Append after the end, Join alongside the last appended.
class Sequence {
 public:
  Sequence();
  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);
  Sequence& Insert(float at, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Tween& AsTween() { return tween_; }
  Sequence& SetLoops(int loops) {
    tween_.SetLoops(loops);
    return *this;
  }
  Sequence& OnComplete(std::function<void()> fn) {
    tween_.OnComplete(std::move(fn));
    return *this;
  }
  operator Tween() const { return tween_; }

 private:
  Tween tween_;
};

}  // namespace kr
