// Ballistic launch formulas of the aim: speed for a distance and angle, flight time, arc points.
#pragma once
#include <vector>

#include "platform/core/Math.h"

// Angles in radians, gravity as a positive magnitude, single precision, no range checks.
class ProjectileMath {
 public:
  // Speed that carries a launch `yOffset` above the target over `distance` at `angle`.
  static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);
  static float TimeOfFlight(float speed, float angle, float yOffset, float gravity);
  // iterations + 1 points (x along the ground, y up), evenly spaced in x from 0 to distance.
  static std::vector<kr::Vec2> ProjectileArcPoints(int iterations, float speed, float distance, float gravity,
                                                   float angle);
};
