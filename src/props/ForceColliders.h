// A braking pad: the ball entering its trigger volume loses `downForce` of its velocity.
#pragma once
#include "platform/core/Component.h"

class ForceColliders : public kr::Component {
 public:
  float downForce = 0.5f;

  void OnTriggerEnter(kr::Collider* other) override;
};
