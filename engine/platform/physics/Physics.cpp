/*
 * Passes a static physics API on to the one PhysicsWorld and stops bad layer numbers and
 * non-finite gravity on the way. Install ties the world to the engine's fixed-step and
 * interpolation hooks, so the engine drives Step and Interpolate through them. The block at the
 * end adds Reset to the engine's resets and registers the gravity and layer calls by name.
 */
#include "platform/physics/Physics.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"

namespace kr {

namespace {
void StepHook(float dt) { PhysicsWorld::Get().Step(dt); }
void InterpolateHook(float fraction) { PhysicsWorld::Get().Interpolate(fraction); }

// PhysicsWorld shifts 1u by the layer and indexes its mask array with it, so -1 or 32 has to stop
// here. The what argument names the calling method in the log.
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < Physics::kLayerCount) return true;
  Log::Error(std::string("Physics.") + what + ": layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}
}  // namespace

// The tokens outlive the call and Contains asks whether each hook is still in place, so a repeat
// call adds nothing, while a call after the hooks were dropped adds them again.
void Physics::Install() {
  static int token = 0;
  static int drawToken = 0;
  auto& hooks = Engine::Get().hooks;
  if (!hooks.physicsStep.Contains(token)) token = hooks.physicsStep.Add(&StepHook);
  if (!hooks.interpolate.Contains(drawToken)) drawToken = hooks.interpolate.Add(&InterpolateHook);
}

void Physics::Reset() { PhysicsWorld::Get().Reset(); }

Vec3 Physics::GetGravity() { return PhysicsWorld::Get().GetGravity(); }

// One NaN component would reach the gravity of the bodies and spread into their velocities and
// positions; on a refusal the old gravity stays in force.
void Physics::SetGravity(const Vec3& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Error("Physics.SetGravity: gravity is not finite");
    return;
  }
  PhysicsWorld::Get().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
  PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

// A bad layer is logged and answers false, the same as a pair that does collide.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
  return !PhysicsWorld::Get().LayersCollide(layerA, layerB);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit, QueryTriggers::Ignore);
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask) {
  return PhysicsWorld::Get().CheckSphere(center, radius, layerMask);
}

void Physics::Step(float deltaSeconds) { PhysicsWorld::Get().Step(deltaSeconds); }

void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

}  // namespace kr

KR_REGISTER(Physics) {
  using kr::Physics;
  kr::Engine::Get().resets.Add(&Physics::Reset);
  kr::RegisterClass<Physics>("Physics")
      .StaticOp("GetGravity", &Physics::GetGravity)
      .StaticOp("SetGravity", &Physics::SetGravity)
      .StaticOp("IgnoreLayerCollision", &Physics::IgnoreLayerCollision)
      .StaticOp("GetIgnoreLayerCollision", &Physics::GetIgnoreLayerCollision);
}
