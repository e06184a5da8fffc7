// Draws the angle gauge's needle as a row of dots along its node's turn, since UI images are drawn upright.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class GaugeNeedle : public kr::Component {
 public:
  kr::Ref<kr::Node> needle;                   // the node the controller turns about z
  std::vector<kr::Ref<kr::RectTransform>> dots;  // from the hub outward
  float spacing = 11;

  void LateUpdate() override;
};
