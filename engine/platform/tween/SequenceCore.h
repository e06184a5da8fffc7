// A tween made of child tweens placed on one timeline.
#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace kr {

class SequenceCore : public TweenCore {
 public:
  struct Child {
    float at;
    std::shared_ptr<TweenCore> tween;
    bool done = false;
  };
  std::vector<Child> children;
  float lastAppendedAt = 0;
  int lastLoop = 0;

  void Add(float at, const std::shared_ptr<TweenCore>& t);
  bool Goto(float t) override;
  void Rewind() override;

 private:
  void GotoLocal(float local);
};

}  // namespace kr
