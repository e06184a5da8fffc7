// The drawn belt of a conveyor: stripes across its top that run the way it pushes and wrap at its end.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Math.h"

namespace kr {
class Node;
}
class BeltConveyor;

class BeltStripes : public kr::Component {
 public:
  // Distance between stripes along the belt.
  static constexpr float kSpacing = 3.0f;

  // The belt it shows; when empty, the one on its own node. A ramp's belt sits on the ramp while the
  // stripes run on its slope's box.
  kr::Ref<BeltConveyor> belt;

  void Start() override;
  void Update() override;

  // How fast (units/s, unsigned) the stripes run for a push strength: a look, in a range the eye follows.
  static float DrawnSpeed(float speed);
  // Where a stripe `index` stands along the belt after `travel` units run, wrapped to [-half, half).
  static float StripeAt(int index, float travel, float half);

 private:
  std::vector<kr::Node*> stripes_;
  kr::Vec3 along_{0, 0, 1};  // local axis the stripes run along (+ or − x or z)
  kr::Vec3 top_{0.0f};       // the top face's centre, local
  float half_ = 0;           // half the belt's length along `along_`
  float rate_ = 0;           // units per second
};
