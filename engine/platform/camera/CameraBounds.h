// Keeps a virtual camera inside a box and out of solid colliders, pulled in along its line to the target.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

class CameraBounds : public Component {
 public:
  bool useBox = false;
  Vec3 boxMin{0.0f};
  Vec3 boxMax{0.0f};
  uint32_t solidMask = 0;     // layers the camera must stay out of; none by default
  float clearance = 0.6f;     // kept from the box's faces: more than the near plane's corners reach
  float solidRadius = 0.35f;  // kept from solids: less than the target's own height over what it lies on
  float releaseTime = 0.6f;   // seconds to ease most of the way back out once the way is clear

  void SetBox(const Vec3& min, const Vec3& max);
  // The point on the line from `target` to `wanted` nearest `wanted` that keeps the clearance inside the
  // box and from every solid; `target` itself when no point of the line does.
  Vec3 Constrain(const Vec3& target, const Vec3& wanted) const;
  // Constrain for a camera that moves each frame: pulled in at once, let out over the release time.
  // `snap` forgets the last pull.
  Vec3 Follow(const Vec3& target, const Vec3& wanted, float dt, bool snap);

 private:
  // The share of the line from target to wanted that Constrain keeps.
  float Limit(const Vec3& target, const Vec3& wanted) const;
  float BoxLimit(const Vec3& target, const Vec3& wanted) const;
  bool Blocked(const Vec3& p) const;
  float pull_ = 1.0f;  // the share of the line to the wanted point last used
};

}  // namespace kr
