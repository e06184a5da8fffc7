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

Vec3 CameraBounds::Follow(const Vec3& target, const Vec3& wanted, float dt, bool snap) {
  float limit = Limit(target, wanted);
  if (snap || limit <= pull_ || releaseTime <= 0 || dt <= 0) pull_ = limit;
  else pull_ += (limit - pull_) * (1.0f - std::exp(-4.6f * dt / releaseTime));
  return target + (wanted - target) * pull_;
}

float CameraBounds::Limit(const Vec3& target, const Vec3& wanted) const {
  Vec3 d = wanted - target;
  float length = glm::length(d);
  float t = BoxLimit(target, wanted);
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
      .Field("releaseTime", &kr::CameraBounds::releaseTime);
}
