/*
 * Places the camera from the unscaled time alone, so no angle builds up from frame to frame and
 * the path does not depend on the frame rate.
 */
#include "flow/TitleCamera.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

kr::Vec3 TitleCamera::PositionAt(float seconds) const {
  // With the defaults, second 0 is 200 degrees, an offset of about (-13.7, 30, -37.6); a full turn
  // takes 360 / 4 = 90 s.
  float a = (startDegrees + degreesPerSecond * seconds) * kr::kPi / 180.0f;
  return center + kr::Vec3(std::sin(a) * radius, height, std::cos(a) * radius);
}

void TitleCamera::LateUpdate() {
  // Unscaled: the backdrop keeps turning whatever a previous screen left the time scale at.
  kr::Node* n = GetNode();
  n->SetPosition(PositionAt(kr::Time::unscaledTime()));
  // Comes after the move, because the direction depends on the new position.
  n->LookAt(center);
}

KR_REGISTER(TitleCamera) {
  kr::RegisterClass<TitleCamera>("TitleCamera")
      .Field("center", &TitleCamera::center)
      .Field("radius", &TitleCamera::radius)
      .Field("height", &TitleCamera::height)
      .Field("degreesPerSecond", &TitleCamera::degreesPerSecond)
      .Field("startDegrees", &TitleCamera::startDegrees);
}
