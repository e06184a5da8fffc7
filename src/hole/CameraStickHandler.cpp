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
  const float moved = glm::distance(dragPos, e.position);
  const float elapsed = kr::Time::time() - dragTime;
  // Events within one frame carry no time: keep the speed rather than divide by zero.
  if (moved == 0.0f)
    goalSpeed = 0;
  else if (elapsed > 0.0f)
    goalSpeed = moved / elapsed * 0.001f;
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
  if (dragSpeed < 0) dragSpeed = 0;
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
