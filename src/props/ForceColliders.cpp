#include "props/ForceColliders.h"

#include "hole/Ball.h"
#include "platform/core/Registry.h"
#include "props/PropBall.h"

void ForceColliders::OnTriggerEnter(kr::Collider* other) {
  if (Ball* ball = props::BallOf(other)) ball->DownVelocity(downForce);
}

KR_REGISTER(ForceColliders) {
  using F = ForceColliders;
  kr::RegisterClass<F>("ForceColliders")
      .CheckedProperty<float>("downForce", [](F& f) { return f.downForce; }, [](F& f, const float& v) {
        // A share: more than all of the velocity would throw the ball back, less than none would speed it.
        if (!(v >= 0 && v <= 1)) return std::string("must be a share from 0 to 1");
        f.downForce = v;
        return std::string();
      });
}
