// A capsule collider: radius, full height including both caps, and the local axis it lies along.
#pragma once
#include "platform/physics/Collider.h"

namespace kr {

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleAxis axis = CapsuleAxis::Y;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
  bool ShapeFieldsChanged() const override;
  float InnerRadius(const Vec3& scale) const override;

 private:
  // Radius and full height after the node's scale.
  void Scaled(const Vec3& scale, float& r, float& h) const;
  float builtRadius_ = -1.0f;
  float builtHeight_ = -1.0f;
  CapsuleAxis builtAxis_ = CapsuleAxis::Y;
};

}  // namespace kr
