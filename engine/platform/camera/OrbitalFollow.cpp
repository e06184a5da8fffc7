/*
 * Turns the offset by the heading to get a goal position, then closes part of the gap to it, axis
 * by axis.
 */
#include "platform/camera/OrbitalFollow.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace kr {

Vec3 OrbitalFollow::DesiredPosition(const Vec3& target) const {
  // The turn about y keeps the height: the default offset stays 10 above the target at any
  // heading.
  return target + QuatFromEuler(Vec3(0, headingBias, 0)) * followOffset;
}

// Closes about 99 % of the gap in `seconds`, independent of the frame rate.
static float DampFactor(float seconds, float dt) {
  if (seconds <= 0 || dt <= 0) return 1.0f;
  // With 1 s of damping, a 0.1 s step closes 1 - exp(-0.46), about 37 %.
  return 1.0f - std::exp(-4.6f * dt / seconds);
}

Vec3 OrbitalFollow::Damp(const Vec3& current, const Vec3& desired, float dt) const {
  if (dt <= 0) return desired;
  Vec3 d = desired - current;
  return current + Vec3(d.x * DampFactor(damping.x, dt), d.y * DampFactor(damping.y, dt),
                        d.z * DampFactor(damping.z, dt));
}

}  // namespace kr

KR_REGISTER(OrbitalFollow) {
  kr::RegisterClass<kr::OrbitalFollow>("OrbitalFollow")
      .Field("headingBias", &kr::OrbitalFollow::headingBias)
      .Field("followOffset", &kr::OrbitalFollow::followOffset)
      .Field("damping", &kr::OrbitalFollow::damping);
}
