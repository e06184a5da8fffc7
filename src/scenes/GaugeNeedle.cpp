/*
 * Each late update lines the dots up along the needle's z angle, dot i at spacing * (i + 1).
 */
#include "scenes/GaugeNeedle.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

void GaugeNeedle::LateUpdate() {
  if (!needle) return;
  float radians = needle->GetEulerAngles().z * kr::kDeg2Rad;
  kr::Vec2 dir(std::cos(radians), std::sin(radians));
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->anchoredPosition = dir * (spacing * static_cast<float>(i + 1));
}
