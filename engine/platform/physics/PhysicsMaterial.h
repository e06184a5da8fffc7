// How a collider's surface grips, rolls, spins and bounces: what makes a green differ from a bunker.
#pragma once

namespace kr {

// How two surfaces' values meet; when the two sides differ, the later one in this list wins.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
  float friction = 0.6f;
  // Torque that opposes rolling, per unit of normal force (so a length): what stops a ball on flat
  // ground. A rolling ball of radius r slows by about 5 * rollingFriction * g / (7 r): for r = 0.5 at
  // g = 80, 0.01 slows it by about 1 unit/s each second (a long putt), 0.2 by about 20, 1.0 by about 100.
  float rollingFriction = 0.0f;
  float spinningFriction = 0.0f;
  float restitution = 0.0f;
  // Extra drag a body gets while it touches this surface (a bunker grabs the ball).
  float drag = 0.0f;
  float angularDrag = 0.0f;
  PhysicsCombine frictionCombine = PhysicsCombine::Average;
  PhysicsCombine bounceCombine = PhysicsCombine::Average;

  static float Combine(float a, float b, PhysicsCombine modeA, PhysicsCombine modeB);
};

}  // namespace kr
