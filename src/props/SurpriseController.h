// The surprise of a room: a roof that blocks the way until a launcher opens it, hidden loads shown when
// the ball drops in, and sprites that blink in a colour wave until the hole ends or is reset.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace kr {
class Node;
class SpriteRenderer;
}  // namespace kr

class SurpriseController : public kr::Component {
 public:
  kr::Ref<kr::Node> roof;  // its collider blocks the way in while closed
  std::vector<kr::Ref<kr::Node>> loads;
  kr::Color spriteColor{1.0f, 0.82f, 0.4f, 0.0f};
  std::vector<kr::Ref<kr::SpriteRenderer>> spriteRens;
  // What the ball gets once stopped in the volume: thrown back out toward -x.
  kr::Vec3 throwImpulse{-20.0f, 0.0f, 0.0f};

  void Start() override;
  void OnTriggerEnter(kr::Collider* other) override;
  // Called by a launcher: the ball may pass through the roof.
  void SurpriseTrigger();
  // Closed again: the roof solid, the loads hidden.
  void SurpriseReset();

  // The colour waves running now.
  int Waves() const { return waves_; }

 private:
  kr::Routine SpriteColorWave();
  void SetRoofTrigger(bool trigger);
  int waves_ = 0;
};
