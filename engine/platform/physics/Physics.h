// The physics facade: gravity, the layer collision matrix, raycasts, overlap tests and the fixed step.
#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace kr {

enum class QueryTriggers { Ignore, Collide };

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Sets the engine's physics-step hook; safe to call any number of times. Bodies and colliders call it.
  static void Install();
  // A new, empty world with default gravity and every layer colliding; live components join it again.
  // Registered with the engine's resets.
  static void Reset();

  static Vec3 GetGravity();
  static void SetGravity(const Vec3& gravity);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The nearest surface along the ray within maxDistance (infinity allowed) on a layer in layerMask.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers);

  // True when a sphere there overlaps a solid collider (triggers never count) on a layer in layerMask.
  static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers);

  // One fixed step: nodes to bodies, simulate, bodies to nodes, contact and trigger callbacks.
  static void Step(float deltaSeconds);
  // Pushes node transforms and changed fields into the world now (raycasts do it themselves).
  static void SyncTransforms();
};

}  // namespace kr
