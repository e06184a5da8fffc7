/*
 * Builds a Bullet capsule along the chosen local axis. Scaled does the size arithmetic for both
 * BuildShape and InnerRadius, while ShapeFieldsChanged compares the unscaled fields with those
 * BuildShape last read.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace kr {

bool CapsuleCollider::ShapeFieldsChanged() const {
  return !Same(radius, builtRadius_) || !Same(height, builtHeight_) || axis != builtAxis_;
}

// The caps must stay round, so the larger of the two cross scales sets the radius: axis Y, radius
// 0.5, height 2 and scale (1, 3, 2) give r = 1 and h = 6.
void CapsuleCollider::Scaled(const Vec3& scale, float& r, float& h) const {
  int a = static_cast<int>(axis);
  Vec3 s = glm::abs(scale);
  float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  r = radius * radial;
  h = height * s[a];
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale) {
  builtRadius_ = radius;
  builtHeight_ = height;
  builtAxis_ = axis;
  float r, h;
  Scaled(scale, r, h);
  if (!(radius > 0) || !(height >= 0) || !std::isfinite(r + h) || !(r > 0)) {
    Log::Error(Describe("CapsuleCollider") + ": radius must be positive and height zero or more, got radius " +
               std::to_string(radius) + ", height " + std::to_string(height));
    return nullptr;
  }
  // Bullet's height is the straight part between the two cap centres; ours is the whole length.
  float straight = std::max(0.0f, h - 2.0f * r);
  // A height below 2r leaves straight at 0: r = 1 with h = 1 becomes a ball 2 units tall.
  switch (axis) {
    case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case CapsuleAxis::Y: return std::make_unique<btCapsuleShape>(r, straight);
    case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
  }
  return nullptr;
}

float CapsuleCollider::InnerRadius(const Vec3& scale) const {
  float r, h;
  Scaled(scale, r, h);
  return r;
}

}  // namespace kr

KR_REGISTER(CapsuleCollider) {
  // The numbers follow CapsuleAxis's order, which Scaled also uses as a vector index.
  kr::RegisterEnum<kr::CapsuleAxis>("CapsuleAxis", {{"X", 0}, {"Y", 1}, {"Z", 2}});
  kr::RegisterClass<kr::CapsuleCollider>("CapsuleCollider")
      .Base<kr::Collider>("Collider")
      .Field("radius", &kr::CapsuleCollider::radius)
      .Field("height", &kr::CapsuleCollider::height)
      .Field("axis", &kr::CapsuleCollider::axis);
}
