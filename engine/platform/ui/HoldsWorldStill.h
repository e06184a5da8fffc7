// On a modal overlay that covers the world while nothing in it moves: as long as the node is active,
// the renderer shows the world as last drawn instead of drawing it again each frame.
#pragma once
#include "platform/core/Component.h"

namespace kr {

class HoldsWorldStill : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace kr
