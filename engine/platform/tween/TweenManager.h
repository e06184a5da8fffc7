// Advances every live tween once a frame, on game time.
#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace kr {

class TweenManager {
 public:
  static TweenManager& Get();
  void Add(const std::shared_ptr<TweenCore>& core);
  void Update(float dt);
  void Clear();
  size_t Count() const;
  // Kills every tween whose target is this object.
  void KillTarget(const Object* target);

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace kr
