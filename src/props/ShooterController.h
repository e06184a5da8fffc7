// A launcher: armed a second after the scene starts, it replaces the velocity of a ball that hits it
// with the impulse `dir` × `pow`.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/routine/Routine.h"

class ShooterController : public kr::Component {
 public:
  kr::Vec3 dir{0.0f};
  float pow = 0;
  bool started = false;
  // Goes up at every launch: what a spring's sound would follow.
  int64_t launches = 0;

  void Start() override;
  void OnCollisionEnter(const kr::Collision& collision) override;

 private:
  kr::Routine StartUp();
};
