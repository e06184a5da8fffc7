// Adjusts the field of view so that an area of the given width around the target stays in frame.
#pragma once
#include "platform/core/Component.h"

namespace kr {

class FollowZoom : public Component {
 public:
  float width = 40;   // world units framed at the target's distance
  float minFOV = 3;
  float maxFOV = 60;
  float damping = 1;  // seconds to close most of the gap

  float FieldOfViewFor(float distance) const;
  float Damp(float current, float desired, float dt) const;
};

}  // namespace kr
