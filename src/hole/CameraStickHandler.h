// Measures how fast the finger drags on the camera stick, so the camera turns with the finger's speed.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

class CameraStickHandler : public kr::Component, public kr::PointerHandler {
 public:
  kr::Vec3 mousePos{0.0f};
  kr::Vec2 dragPos{0.0f};
  float dragTime = 0;
  bool dragOn = false;
  float goalSpeed = 0;
  float dragSpeed = 0;

  void OnPointerDown(const kr::PointerEventData& e) override;
  void OnDrag(const kr::PointerEventData& e) override;
  void OnPointerUp(const kr::PointerEventData& e) override;
  void FixedUpdate() override;
};
