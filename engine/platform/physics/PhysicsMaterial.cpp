/*
 * Blends one surface value from each side of a contact into a single value, and registers the
 * material's fields and combine modes by name.
 */
#include "platform/physics/PhysicsMaterial.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace kr {

float PhysicsMaterial::Combine(float a, float b, PhysicsCombine modeA, PhysicsCombine modeB) {
  // The enum's order is its precedence, so the larger mode wins: Average (0) against Multiply (2)
  // multiplies, and 0.6 with 0.5 gives 0.3.
  switch (std::max(modeA, modeB)) {
    case PhysicsCombine::Average: return (a + b) * 0.5f;
    case PhysicsCombine::Minimum: return std::min(a, b);
    case PhysicsCombine::Multiply: return a * b;
    case PhysicsCombine::Maximum: return std::max(a, b);
  }
  // Reached only by a value outside the enum.
  return (a + b) * 0.5f;
}

}  // namespace kr

KR_REGISTER(PhysicsMaterial) {
  using kr::PhysicsMaterial;
  // These numbers repeat the enum's order by hand and must change with it.
  kr::RegisterEnum<kr::PhysicsCombine>("PhysicsCombine",
                                       {{"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}});
  kr::RegisterClass<PhysicsMaterial>("PhysicsMaterial")
      .Field("friction", &PhysicsMaterial::friction)
      .Field("rollingFriction", &PhysicsMaterial::rollingFriction)
      .Field("spinningFriction", &PhysicsMaterial::spinningFriction)
      .Field("restitution", &PhysicsMaterial::restitution)
      .Field("drag", &PhysicsMaterial::drag)
      .Field("angularDrag", &PhysicsMaterial::angularDrag)
      .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
      .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
}
