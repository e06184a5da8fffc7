// The cup: the first touch of the ball on its bottom ends the hole, once.
#pragma once
#include "platform/core/Component.h"

class HoleInHandler : public kr::Component {
 public:
  bool holeIn = false;

  void OnCollisionEnter(const kr::Collision& collision) override;
  void Restart();
};
