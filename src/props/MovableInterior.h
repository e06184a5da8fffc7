// A piece of furniture on a body the ball can push; a hole reset stands it back where the scene started it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MovableInterior : public kr::Component {
 public:
  kr::Vec3 position{0.0f};
  kr::Quat rotation{1, 0, 0, 0};

  void Start() override;
  void ResetTransform();

 private:
  bool stored_ = false;
};
