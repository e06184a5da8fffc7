// The golf ball: when it lies on a ground, which ground, and when it counts as moving or at rest.
#pragma once
#include <cstdint>
#include <string>

#include "grounds/Grounds.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

class Ball : public kr::Component {
 public:
  // The only surfaces the ground test sees.
  static constexpr uint32_t kGroundMask = Grounds::kGroundMask;
  static constexpr int kLayer = Grounds::kBallLayer;
  // Spin (radians per second) a ball may always keep, whatever its speed.
  static constexpr float kMinSpinLimit = 7.0f;
  // Vertical speed below which a grounded ball with no roll is only settling on or out of the floor.
  static constexpr float kSettleSpeed = 1.0f;

  kr::Ref<kr::Rigidbody> rigid;
  bool isMove = false;
  bool isGround = false;
  float minVelocity = 0.3f;
  float stopTime = 0;
  // At rest on something that is no ground (furniture): the ground in `state` is the one far below.
  bool onFurniture = false;
  std::string state = Grounds::Of(Ground::Fairway)->tag;

  void Start() override;
  void FixedUpdate() override;

  void GetRayCast(float range);
  bool isFree() const;
  void DownVelocity(float value);
  void LostVelocity();

  // The ground tags; anything else under the ball is not a ground.
  static bool IsGroundTag(const std::string& tag);

 private:
  kr::Rigidbody* Body();
  void LimitSpin(kr::Rigidbody& body);
};
