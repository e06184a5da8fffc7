// The flag pole's trigger volume: the ball touching the pole stops dead, and the pole sounds.
#pragma once

#include "platform/core/Component.h"

class FlagForceColliders : public kr::Component {
 public:
  void OnTriggerEnter(kr::Collider* other) override;
};
