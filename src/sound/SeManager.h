// A prop that sounds when something hits it or enters its trigger volume: each event copies one of its
// sound templates (see SeController) with a loudness taken from the hit. Quiet for the first second of
// the hole, while bodies settle, and while the hole is being reset.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace kr {
class Node;
}

class SeManager : public kr::Component {
 public:
  kr::Ref<kr::Node> seObjectColBall;   // a contact with the ball
  kr::Ref<kr::Node> seObjectColOther;  // a contact with anything else
  kr::Ref<kr::Node> seObjectTriBall;   // the ball enters the trigger volume
  kr::Ref<kr::Node> seObjectTriOther;  // anything else enters it
  std::string seColName;               // one of the prop's colliders (by its object's name) with its own sound
  kr::Ref<kr::Node> seObjectColName;   // the sound for contacts on that collider
  kr::Ref<kr::Node> seObjectVel;       // follows the prop's own speed (sliding, rolling); may be empty
  bool started = false;
  // The contact impulse that plays at full volume. The ball weighs 0.05, so a room sets this to a few
  // units for the ball's hits to be heard.
  float fullImpulse = 30.0f;

  void Start() override;
  void OnCollisionEnter(const kr::Collision& collision) override;
  void OnTriggerEnter(kr::Collider* other) override;

 private:
  kr::Routine StartUp();
};
