// One prop sound: a template (an inactive object with an AudioSource and this) is copied, given its
// volume and activated; the copy plays and destroys itself once its sound has ended or gone quiet.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace kr {
class Node;
class Rigidbody;
}  // namespace kr

class SeController : public kr::Component {
 public:
  static constexpr float kQuiet = 0.1f;  // at or below this a copy is not heard and goes

  float vol = 1.0f;
  kr::Ref<kr::Rigidbody> rig;  // when set, the volume follows this body's speed

  void OnEnable() override;

  // An inactive copy of a template, beside it; null for a template without an AudioSource and a
  // SeController. Set its fields, then activate it.
  static SeController* Copy(kr::Node* templ);

 private:
  kr::Routine Watch();
};
