// A conveyor surface or volume: while the ball stays on it or in it, it is pushed along `dir`.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BeltConveyor : public kr::Component {
 public:
  float speed = 1000;
  kr::Vec3 dir{1, 0, 0};
  // True when the last physics step pushed the ball: what a hum would follow.
  bool carrying = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(kr::Collider* other) override;
  void OnCollisionStay(const kr::Collision& collision) override;

  // The force one physics step of `dt` seconds adds to the ball.
  kr::Vec3 StepForce(float dt) const { return dir * speed * dt; }

 private:
  void Push(const kr::Collider* other);
  bool pushedThisStep_ = false;
};
