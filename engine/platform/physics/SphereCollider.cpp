/*
 * Builds a Bullet sphere whose radius is scaled by the largest absolute axis: radius 0.5 under
 * scale (1, -3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace kr {

namespace {
float MaxAxis(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale) {
  // Recorded even when the build fails, so ShapeFieldsChanged does not keep reporting the same bad
  // radius.
  builtRadius_ = radius;
  float r = radius * MaxAxis(scale);
  // The negated comparisons also catch NaN, and the last one a zero scale.
  if (!(radius > 0) || !std::isfinite(r) || !(r > 0)) {
    Log::Error(Describe("SphereCollider") + ": radius must be positive (scaled), got " + std::to_string(radius));
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

float SphereCollider::InnerRadius(const Vec3& scale) const { return radius * MaxAxis(scale); }

}  // namespace kr

KR_REGISTER(SphereCollider) {
  kr::RegisterClass<kr::SphereCollider>("SphereCollider")
      .Base<kr::Collider>("Collider")
      .Field("radius", &kr::SphereCollider::radius);
}
