// The drawn power of a launcher: an arrow along its launch whose length and colour grow with the launch
// speed, grey until the launcher is armed and beating once it is.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace kr {
class Node;
}

class ShooterLook : public kr::Component {
 public:
  void Start() override;
  void Update() override;

  // The arrow's length for a launch speed (units/s), and its colour from gentle green to fierce red.
  static float ArrowLength(float launchSpeed);
  static kr::Color PowerColor(float launchSpeed);

 private:
  kr::Node* arrow_ = nullptr;
  std::shared_ptr<kr::Material> material_;
};
