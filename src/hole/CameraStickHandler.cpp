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
  goalSpeed = glm::distance(dragPos, e.position) / (kr::Time::time() - dragTime) * 0.001f;
  if (std::isnan(goalSpeed)) goalSpeed = 0;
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
