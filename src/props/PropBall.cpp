/*
 * Decides whether a collider belongs to the ball and reaches its body or Ball component from
 * there, and checks that numbers are finite. Both lookups go through OnBallLayer first, so they
 * share its null handling.
 */
#include "props/PropBall.h"

#include <cmath>
#include <string>

#include "hole/Ball.h"
#include "platform/core/Node.h"

namespace props {

bool OnBallLayer(const kr::Collider* collider) {
  if (!collider) return false;
  const kr::Rigidbody* body = collider->GetAttachedRigidbody();
  const kr::Node* node = body ? body->GetNode() : collider->GetNode();
  return node && node->layer == Ball::kLayer;
}

kr::Rigidbody* BallBody(const kr::Collider* collider) {
  // Also null for a collider on the ball's layer that has no body, so callers test the result.
  return OnBallLayer(collider) ? collider->GetAttachedRigidbody() : nullptr;
}

Ball* BallOf(const kr::Collider* collider) {
  if (!OnBallLayer(collider)) return nullptr;
  const kr::Rigidbody* body = collider->GetAttachedRigidbody();
  // OnBallLayer has already found this same node to be non-null.
  return (body ? body->GetNode() : collider->GetNode())->GetComponent<Ball>();
}

std::string FiniteProblem(float f) {
  return std::isfinite(f) ? std::string() : "must be a finite number";
}

std::string FiniteProblem(const kr::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? std::string()
                                                                        : "must be three finite numbers";
}

}  // namespace props
