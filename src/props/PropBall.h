// How the props tell the ball from anything else that touches them: by its physics layer.
#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

class Ball;

namespace props {

// The layer of what moves the collider: its body's node, else its own.
bool OnBallLayer(const kr::Collider* collider);
inline bool OnBallLayer(const kr::Collision& c) { return OnBallLayer(c.collider); }
// The body that carries the collider, when that collider is on the ball's layer; else null.
kr::Rigidbody* BallBody(const kr::Collider* collider);
// The Ball component on the ball's body, when the collider is the ball's; else null.
Ball* BallOf(const kr::Collider* collider);
// A value a room may write for a vector or a number: no NaN or infinity. Empty when it is fine.
std::string FiniteProblem(const kr::Vec3& v);
std::string FiniteProblem(float f);

}  // namespace props
