// A sphere collider; a non-uniform scale uses its largest axis.
#pragma once
#include "platform/physics/Collider.h"

namespace kr {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
  bool ShapeFieldsChanged() const override { return !Same(radius, builtRadius_); }
  float InnerRadius(const Vec3& scale) const override;

 private:
  float builtRadius_ = -1.0f;
};

}  // namespace kr
