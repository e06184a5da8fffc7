// What a contact callback receives: the other side and this step's contact points.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace kr {

class Collider;
class Node;
class Rigidbody;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from the other collider toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float impulse = 0.0f;     // the solver's normal impulse at this point this step
  float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Node* node = nullptr;            // its node
  Rigidbody* rigidbody = nullptr;  // the body it moves with; null for static geometry
  std::vector<ContactPoint> contacts;  // empty on exit
  Vec3 impulse{0.0f};                  // sum of the contact impulses, pushing this body
  // The other body's velocity seen from this one, taken before the step (so an impact still shows).
  Vec3 relativeVelocity{0.0f};
};

}  // namespace kr
