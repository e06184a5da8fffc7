#include "scenes/room/SurfacePresets.h"

#include <cmath>
#include <utility>

namespace room {

namespace {
// friction, rollingFriction, spinningFriction, restitution, drag, angularDrag; drags as at gravity 80.
// A putt leaves at (distance × √gravity), so only a drag that grows with speed makes it stop where it
// was aimed: the mat's drag does that. Drag also takes its share of the shot that leaves the surface,
// so every ground the ball is shot from relies on grip and rolling friction instead.
const std::pair<const char*, SurfaceDesc> kPresets[] = {
    {"puttingMat", {0.6f, 0.01f, 0.01f, 0.1f, 8.0f, 8.0f}}, {"wood", {0.8f, 1.0f, 0.5f, 0.25f, 0.0f, 0.0f}},
    {"tile", {0.7f, 1.0f, 0.5f, 0.3f, 0.0f, 0.0f}},         {"carpet", {1.0f, 1.0f, 0.5f, 0.1f, 0.0f, 0.0f}},
    {"rug", {1.5f, 2.0f, 1.0f, 0.05f, 0.0f, 2.0f}},         {"sand", {4.0f, 5.0f, 2.0f, 0.0f, 0.0f, 4.0f}},
    {"flour", {4.0f, 5.0f, 2.0f, 0.0f, 0.0f, 4.0f}},        {"water", {5.0f, 5.0f, 5.0f, 0.0f, 20.0f, 20.0f}},
    {"furniture", {0.4f, 0.3f, 0.1f, 0.45f, 0.0f, 0.0f}},   {"cushion", {0.8f, 1.0f, 0.5f, 0.15f, 0.0f, 0.0f}},
    {"wall", {0.3f, 0.3f, 0.1f, 0.5f, 0.0f, 0.0f}},         {"glass", {0.2f, 0.1f, 0.1f, 0.55f, 0.0f, 0.0f}},
    {"metal", {0.3f, 0.2f, 0.1f, 0.5f, 0.0f, 0.0f}},
};
constexpr float kTunedGravity = 80.0f;
}  // namespace

const SurfaceDesc* SurfacePresets::Find(const std::string& name) {
  for (auto& [n, s] : kPresets)
    if (name == n) return &s;
  return nullptr;
}

std::string SurfacePresets::Names() {
  std::string out;
  for (auto& [n, s] : kPresets) out += (out.empty() ? "" : ", ") + std::string(n);
  return out;
}

SurfaceDesc SurfacePresets::AtGravity(const SurfaceDesc& preset, float gravity) {
  SurfaceDesc s = preset;
  const float k = std::sqrt(gravity / kTunedGravity);
  s.drag *= k;
  s.angularDrag *= k;
  return s;
}

kr::PhysicsMaterial SurfacePresets::ToPhysics(const SurfaceDesc& s) {
  kr::PhysicsMaterial m;
  m.friction = s.friction;
  m.rollingFriction = s.rollingFriction;
  m.spinningFriction = s.spinningFriction;
  m.restitution = s.restitution;
  m.drag = s.drag;
  m.angularDrag = s.angularDrag;
  m.frictionCombine = kr::PhysicsCombine::Multiply;
  m.bounceCombine = kr::PhysicsCombine::Multiply;
  return m;
}

kr::PhysicsMaterial SurfacePresets::Ball() {
  kr::PhysicsMaterial m;
  m.friction = 1.0f;
  m.rollingFriction = 1.0f;
  m.spinningFriction = 1.0f;
  m.restitution = 1.0f;
  return m;
}

}  // namespace room
