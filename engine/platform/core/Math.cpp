/*
 * Colour, angle and rotation helpers built on glm, with angles passed in degrees. QuatFromEuler
 * and EulerFromQuat undo each other up to the choice of equivalent angles, so the multiplication
 * order in one fixes the matrix entries read in the other.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace kr {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat QuatFromEuler(const Vec3& d) {
  Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to 360 itself, which must become 0 to stay
  // below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 EulerFromQuat(const Quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; for R = Ry Rx Rz the row 1, column 2 entry is -sin(x).
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    // With x at 90 or -90 degrees, y and z turn about the same axis, so only their combination can
    // be read; all of it goes into y. Angles (90, 50, 20) come back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  // Here up is parallel to forward, so +z serves as up; the x axis is the last resort when that is
  // parallel too.
  if (glm::length(x) < 1e-6f) x = glm::cross(Vec3(0, 0, 1), z);
  if (glm::length(x) < 1e-6f) x = Vec3(1, 0, 0);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference is -340, which becomes +20, the short way round.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
  float len2 = glm::dot(n, n);
  if (len2 < 1e-12f) return v;
  return v - n * (glm::dot(v, n) / len2);
}

}  // namespace kr
