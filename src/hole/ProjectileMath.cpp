/*
 * Computes drag-free launches from the split of speed into a constant horizontal and a falling
 * vertical part.
 */
#include "hole/ProjectileMath.h"

#include <cmath>

#include "platform/core/Registry.h"

// Solves the arc for the speed at which it has dropped yOffset at x = distance. Distance 10,
// offset 0, gravity 10 and 45 degrees give 10. The cosine and the last root's argument must be
// positive.
float ProjectileMath::LaunchSpeed(float distance, float yOffset, float gravity, float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  return distance * std::sqrt(gravity) * std::sqrt(1.0f / c) / std::sqrt(2.0f * distance * s + 2.0f * yOffset * c);
}

float ProjectileMath::TimeOfFlight(float speed, float angle, float yOffset, float gravity) {
  float vy = speed * std::sin(angle);
  return (vy + std::sqrt(vy * vy + 2.0f * gravity * yOffset)) / gravity;
}

std::vector<kr::Vec2> ProjectileMath::ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                          float angle) {
  std::vector<kr::Vec2> points;
  points.reserve(static_cast<size_t>(iterations) + 1);
  float vx = speed * std::cos(angle);
  float vy = speed * std::sin(angle);
  for (int i = 0; i <= iterations; ++i) {
    // iterations must be at least 1, as it divides here. Horizontal speed is constant, so x / vx
    // is the time.
    float x = static_cast<float>(i) * distance / static_cast<float>(iterations);
    float t = x / vx;
    points.emplace_back(x, vy * t - 0.5f * gravity * t * t);
  }
  return points;
}

KR_REGISTER(ProjectileMath) {
  kr::RegisterClass<ProjectileMath>("ProjectileMath")
      .StaticOp("LaunchSpeed", &ProjectileMath::LaunchSpeed)
      .StaticOp("TimeOfFlight", &ProjectileMath::TimeOfFlight)
      .StaticOp("ProjectileArcPoints", &ProjectileMath::ProjectileArcPoints);
}
