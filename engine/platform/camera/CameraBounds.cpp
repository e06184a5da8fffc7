#include "platform/camera/CameraBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/physics/Physics.h"

namespace kr {

void CameraBounds::SetBox(const Vec3& min, const Vec3& max) {
  boxMin = glm::min(min, max);
  boxMax = glm::max(min, max);
  useBox = true;
}

// The largest share of the line that stays in the box shrunk by the clearance. The box grows to take in
// the target, so a target near a face still gets a line that starts at it.
float CameraBounds::BoxLimit(const Vec3& target, const Vec3& wanted) const {
  if (!useBox) return 1.0f;
  Vec3 lo = glm::min(boxMin + Vec3(clearance), target);
  Vec3 hi = glm::max(boxMax - Vec3(clearance), target);
  Vec3 d = wanted - target;
  float t = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] > 0) t = std::min(t, (hi[i] - target[i]) / d[i]);
    else if (d[i] < 0) t = std::min(t, (lo[i] - target[i]) / d[i]);
  }
  return std::clamp(t, 0.0f, 1.0f);
}

bool CameraBounds::Blocked(const Vec3& p) const {
  return solidMask != 0 && Physics::CheckSphere(p, solidRadius, solidMask);
}

Vec3 CameraBounds::Constrain(const Vec3& target, const Vec3& wanted) const {
  return target + (wanted - target) * Limit(target, wanted);
}

Vec3 CameraBounds::SwingUp(const Vec3& target, const Vec3& wanted, float share) {
  Vec3 d = wanted - target;
  float flat = std::hypot(d.x, d.z);
  if (share <= 0.0f || flat < 1e-4f) return wanted;
  // Short of straight up, so the camera keeps its heading and the view its up direction.
  constexpr float kHighest = 1.5f;  // radians, about 86 degrees above the horizon
  float elevation = std::atan2(d.y, flat);
  float raised = elevation + (std::max(elevation, kHighest) - elevation) * std::clamp(share, 0.0f, 1.0f);
  Vec3 across = Vec3(d.x, 0.0f, d.z) / flat;
  float length = glm::length(d);
  return target + (across * std::cos(raised) + Vec3(0, 1, 0) * std::sin(raised)) * length;
}

Vec3 CameraBounds::Follow(const Vec3& target, const Vec3& wanted, float dt, bool snap) {
  const bool eased = !snap && releaseTime > 0 && dt > 0;
  const float ease = eased ? 1.0f - std::exp(-4.6f * dt / releaseTime) : 1.0f;
  Vec3 line = wanted;
  float limit = Limit(target, wanted);
  if (keepDistance > 0.0f) {
    // The swing follows from the plain line alone, so it cannot feed back on itself.
    float reach = glm::length(wanted - target);
    float kept = limit * reach;
    // Fully up once the camera has lost half the distance it keeps.
    float lift = reach > keepDistance ? std::clamp(2.0f * (keepDistance - kept) / keepDistance, 0.0f, 1.0f) : 0.0f;
    lift_ = eased ? lift_ + (lift - lift_) * ease : lift;
    if (lift_ > 0.0f) {
      line = SwingUp(target, wanted, lift_);
      limit = Limit(target, line);
    }
  }
  float length = glm::length(line - target);
  if (!eased || limit <= pull_) pull_ = limit;
  else pull_ += std::min((limit - pull_) * ease, length > 0 ? releaseSpeed * dt / length : 1.0f);
  // Easing out along a line that has swung may cross a solid the straight walk in never met.
  if (pull_ < limit) pull_ = ClearFrom(target, line, pull_);
  return target + (line - target) * pull_;
}

float CameraBounds::Limit(const Vec3& target, const Vec3& wanted) const {
  return ClearFrom(target, wanted, BoxLimit(target, wanted));
}

float CameraBounds::ClearFrom(const Vec3& target, const Vec3& wanted, float t) const {
  Vec3 d = wanted - target;
  float length = glm::length(d);
  if (length < 1e-4f || !Blocked(target + d * t)) return t;
  // Walks in toward the target to the first clear point, then narrows the step between it and the last
  // blocked one, so the camera ends just off the solid's face.
  const float step = std::max(solidRadius, 0.25f) / length;
  float blocked = t;
  float clear = -1.0f;
  for (float s = t - step; s > 0.0f; s -= step) {
    if (!Blocked(target + d * s)) {
      clear = s;
      break;
    }
    blocked = s;
  }
  if (clear < 0.0f) {
    if (Blocked(target)) return 0.0f;
    clear = 0.0f;
  }
  for (int i = 0; i < 8; ++i) {
    float mid = (clear + blocked) * 0.5f;
    if (Blocked(target + d * mid)) blocked = mid;
    else clear = mid;
  }
  return clear;
}

}  // namespace kr

KR_REGISTER(CameraBounds) {
  kr::RegisterClass<kr::CameraBounds>("CameraBounds")
      .Field("useBox", &kr::CameraBounds::useBox)
      .Field("boxMin", &kr::CameraBounds::boxMin)
      .Field("boxMax", &kr::CameraBounds::boxMax)
      .Field("clearance", &kr::CameraBounds::clearance)
      .Field("solidRadius", &kr::CameraBounds::solidRadius)
      .Field("releaseTime", &kr::CameraBounds::releaseTime)
      .Field("releaseSpeed", &kr::CameraBounds::releaseSpeed)
      .Field("keepDistance", &kr::CameraBounds::keepDistance);
}
