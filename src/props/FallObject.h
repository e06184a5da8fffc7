// An object that hangs still (kinematic, no gravity) until the ball hits it, then falls and tumbles
// freely until a hole reset hangs it back where the scene started it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"

class FallObject : public kr::Component {
 public:
  kr::Ref<kr::Rigidbody> body;
  bool started = false;
  kr::Vec3 position{0.0f};
  kr::Quat rotation{1, 0, 0, 0};
  // Set by the hit that let it fall, cleared by a reset.
  bool fallen = false;

  void Start() override;
  void OnCollisionEnter(const kr::Collision& collision) override;
  void ResetFall();

 private:
  kr::Routine StartUp();
  bool stored_ = false;
};
