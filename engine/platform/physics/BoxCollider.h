// A box collider: full size along the node's local axes.
#pragma once
#include "platform/physics/Collider.h"

namespace kr {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
  bool ShapeFieldsChanged() const override { return !Same(size, builtSize_); }
  float InnerRadius(const Vec3& scale) const override;

 private:
  Vec3 builtSize_{-1.0f};
};

}  // namespace kr
