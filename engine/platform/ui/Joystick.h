// The on-screen stick: a finger pressed on its background and dragged anywhere gives a reading in the unit circle.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace kr {

class RectTransform;

// Reading = (pointer − centre of the background) / radius, radius half the background's width,
// clamped to the unit circle; below deadZone it is 0. Exactly 0 when the finger leaves, and
// while the component is disabled.
class Joystick : public Component, public PointerHandler {
 public:
  float deadZone = 0.0f;
  float handleRange = 1.0f;      // how far the handle travels, in radii
  Ref<RectTransform> handle;     // defaults to a child named "Handle"

  Joystick();
  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool IsHeld() const { return pointerId_ != kNoPointer; }

  // For scenarios: as a finger holding the stick at that reading would, including the press,
  // drag and release events every component on this node receives. The reading is kept exactly.
  void SetHeldReading(float horizontal, float vertical);
  void Release();
  int ScriptPointerId() const { return scriptPointerId_; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  static constexpr int kNoPointer = 0x7fffffff;
  RectTransform* Handle();
  void Follow(int pointerId, const Vec2& referencePoint);
  void Show(const Vec2& raw);
  void Drop();
  Vec2 ReferencePointFor(const Vec2& reading) const;

  Vec2 reading_{0.0f};
  int pointerId_ = kNoPointer;
  int scriptPointerId_;
  Vec2 scriptedReading_{0.0f};
  Vec2 scriptedPosition_{0.0f};
};

}  // namespace kr
