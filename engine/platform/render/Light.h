// The directional sun: travels along its node's forward (+z), with colour, intensity, shadows and the ambient.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.85f;  // 0 no darkening .. 1 full
  // Ambient from above and from below; surfaces blend them by how much they face up.
  Color ambientColor{0.42f, 0.42f, 0.46f, 1.0f};
  Color ambientGroundColor{0.30f, 0.27f, 0.24f, 1.0f};

  Vec3 Direction() const;
};

}  // namespace kr
