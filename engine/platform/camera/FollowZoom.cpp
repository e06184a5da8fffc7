/*
 * Computes the lens angle that spans the width at a distance, and an eased step toward it, without
 * changing the component.
 */
#include "platform/camera/FollowZoom.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace kr {

float FollowZoom::FieldOfViewFor(float distance) const {
  if (distance <= 1e-4f) return maxFOV;
  // A width of 40 seen from 40 away gives 2 * atan(0.5), about 53 degrees.
  float fov = 2.0f * std::atan(width * 0.5f / distance) * kRad2Deg;
  // Ordering the limits keeps std::clamp valid when they are swapped.
  return std::clamp(fov, std::min(minFOV, maxFOV), std::max(minFOV, maxFOV));
}

float FollowZoom::Damp(float current, float desired, float dt) const {
  if (damping <= 0 || dt <= 0) return desired;
  return current + (desired - current) * (1.0f - std::exp(-4.6f * dt / damping));
}

}  // namespace kr

KR_REGISTER(FollowZoom) {
  kr::RegisterClass<kr::FollowZoom>("FollowZoom")
      .Field("width", &kr::FollowZoom::width)
      .Field("minFOV", &kr::FollowZoom::minFOV)
      .Field("maxFOV", &kr::FollowZoom::maxFOV)
      .Field("damping", &kr::FollowZoom::damping);
}
