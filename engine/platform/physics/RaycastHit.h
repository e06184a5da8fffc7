// What Physics::Raycast reports about the nearest surface it met.
#pragma once
#include "platform/core/Math.h"

namespace kr {

class Collider;
class Node;
class Rigidbody;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Node* node = nullptr;            // the collider's node
  Rigidbody* rigidbody = nullptr;  // null for static geometry
};

}  // namespace kr
