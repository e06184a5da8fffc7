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
  float releaseSpeed = 40.0f; // and never faster than this, in units a second, so a long way out is no pop
  // A camera pulled in nearer its target than this swings up over it instead, so it still sees the
  // target from above rather than from right beside it; 0 leaves it on its line.
  float keepDistance = 0.0f;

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
  // The largest share up to `t` of the line whose point is clear of solids (0 when none is).
  float ClearFrom(const Vec3& target, const Vec3& wanted, float t) const;
  bool Blocked(const Vec3& p) const;
  // The wanted point swung up toward straight above the target by `share` (0..1) of the way.
  static Vec3 SwingUp(const Vec3& target, const Vec3& wanted, float share);
  float pull_ = 1.0f;  // the share of the line to the wanted point last used
  float lift_ = 0.0f;  // how far the line is swung up, eased like the pull
};

}  // namespace kr
