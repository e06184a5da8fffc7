#include "hole/CameraStickHandler.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

void CameraStickHandler::OnPointerDown(const kr::PointerEventData& e) {
  dragPos = e.position;
  dragTime = kr::Time::time();
  dragOn = true;
  OnDrag(e);
}

void CameraStickHandler::OnDrag(const kr::PointerEventData& e) {
  // A position that is no number would poison every later speed: such an event is dropped.
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) return;
  const float moved = glm::distance(dragPos, e.position);
  const float elapsed = kr::Time::time() - dragTime;
  // Events within one frame carry no time, and a clock that ran back none that counts: keep the speed.
  if (moved == 0.0f) {
    goalSpeed = 0;
  } else if (elapsed > 0.0f) {
    const float speed = moved / elapsed * 0.001f;
    if (std::isfinite(speed)) goalSpeed = speed;
  }
  dragPos = e.position;
  dragTime = kr::Time::time();
}

void CameraStickHandler::OnPointerUp(const kr::PointerEventData&) { dragOn = false; }

void CameraStickHandler::FixedUpdate() {
  if (!dragOn) {
    dragSpeed = 0;
    return;
  }
  kr::Vec3 pointer = kr::Input::mousePosition();
  // A finger that is down but still turns nothing.
  dragSpeed = pointer == mousePos ? 0 : goalSpeed;
  mousePos = pointer;
  if (!std::isfinite(dragSpeed) || dragSpeed < 0) dragSpeed = 0;
}

KR_REGISTER(CameraStickHandler) {
  kr::RegisterClass<CameraStickHandler>("CameraStickHandler")
      .Field("mousePos", &CameraStickHandler::mousePos)
      .Field("dragPos", &CameraStickHandler::dragPos)
      .Field("dragTime", &CameraStickHandler::dragTime)
      .Field("dragOn", &CameraStickHandler::dragOn)
      .Field("goalSpeed", &CameraStickHandler::goalSpeed)
      .Field("dragSpeed", &CameraStickHandler::dragSpeed);
}
