// The title's backdrop camera: circles slowly inside a room, looking at its middle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TitleCamera : public kr::Component {
 public:
  kr::Vec3 center{0.0f};       // what it looks at
  float radius = 40.0f;        // of the circle, round the centre
  float height = 30.0f;        // of the circle, above the centre
  float degreesPerSecond = 4;  // slow enough to read the title over it
  float startDegrees = 200;

  void LateUpdate() override;
  // Where the camera stands after `seconds` (tests read the path without running frames).
  kr::Vec3 PositionAt(float seconds) const;
};
