// Keeps the virtual camera at an offset from its target, turned by a heading bias about the vertical.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

class OrbitalFollow : public Component {
 public:
  float headingBias = 0;                // degrees around the target
  Vec3 followOffset{0, 10, -20};        // y is the height above the target, -z behind it
  Vec3 damping{1, 1, 1};                // seconds to close most of the gap, per axis of the offset

  // Where the camera wants to be for a target at `target`.
  Vec3 DesiredPosition(const Vec3& target) const;
  // Moves `current` toward `desired` with the damping over `dt` (snap when dt <= 0).
  Vec3 Damp(const Vec3& current, const Vec3& desired, float dt) const;
};

}  // namespace kr
