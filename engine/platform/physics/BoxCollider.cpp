/*
 * Turns the box's full size and the node's scale into a Bullet box, which takes half extents.
 * BuildShape notes the size it read even when it refuses it, so a bad size is not reported as
 * changed until it is edited.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/BulletMath.h"

namespace kr {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) {
  builtSize_ = size;
  // abs lets a mirrored node work: size 2 scaled by -3 gives a half extent of 3.
  Vec3 half = glm::abs(size * scale) * 0.5f;
  float smallest = std::min({half.x, half.y, half.z});
  // Written as negated comparisons so that NaN fails as well.
  if (!(size.x > 0 && size.y > 0 && size.z > 0) || !std::isfinite(half.x + half.y + half.z) || !(smallest > 0)) {
    Log::Error(Describe("BoxCollider") + ": size must be positive on every axis (scaled), got (" +
               std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + ")");
    return nullptr;
  }
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the outer size when the margin changes; a thin box needs a thin margin.
  shape->setMargin(std::min(0.04f, smallest * 0.5f));
  return shape;
}

float BoxCollider::InnerRadius(const Vec3& scale) const {
  Vec3 half = glm::abs(size * scale) * 0.5f;
  return std::min({half.x, half.y, half.z});
}

}  // namespace kr

KR_REGISTER(BoxCollider) {
  kr::RegisterClass<kr::BoxCollider>("BoxCollider").Base<kr::Collider>("Collider").Field("size", &kr::BoxCollider::size);
}
