// A value between a minimum and a maximum, set by code or by dragging along the slider.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kr {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;
  SliderDirection direction = SliderDirection::LeftToRight;
  // Laid out from the value: the fill spans the track up to it, the handle sits on it.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float GetValue() const { return value_; }
  // Clamped (and rounded when wholeNumbers); the listeners hear of it when it changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float GetNormalizedValue() const;
  void SetNormalizedValue(float t);
  float GetMinValue() const { return minValue_; }
  float GetMaxValue() const { return maxValue_; }
  // Both re-clamp the value, and tell the listeners if that changes it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool GetWholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vec2& referencePoint);
  bool Reversed() const;
  int Axis() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Vec2 dragOffset_{0.0f};  // a press on the handle keeps it under the finger instead of jumping
};

}  // namespace kr
