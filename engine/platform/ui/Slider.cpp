/*
 * Maps a number between two limits to anchors for a fill and a handle, and maps pointer positions
 * back to that number. Every value change goes through Set, which constrains it, redraws and then
 * notifies if asked. Presses and drags reach it through SetFromPointer and SetNormalizedValue. The
 * press handling and tint come from Selectable, whose Awake and OnPointerDown the overrides call
 * first.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace kr {

float Slider::Constrain(float v) const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Constrain(v);
  // An unchanged value neither redraws nor notifies, so a listener that sets the same value again
  // does not loop.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Works with swapped limits too: from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75. Equal
// limits give 0 instead of a division by zero.
float Slider::GetNormalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Needed even when Set returns early: a value of 5 stays 5 when the maximum goes from 10 to 20,
  // but its normalized position drops from 0.5 to 0.25. Listeners hear only if the value itself
  // moved.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

// Writes anchors only, so the size deltas and offsets of both rects survive. At t = 0.25 the fill
// spans 0 to 0.25 and the handle sits at 0.25; reversed, they become 0.75 to 1 and 0.75. Across
// the slide axis both span the whole parent.
void Slider::UpdateVisuals() {
  float t = GetNormalizedValue();
  int axis = Axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 aMin(0.0f), aMax(1.0f);
    if (Reversed()) aMin[axis] = 1.0f - t;
    else aMax[axis] = t;
    fill->SetAnchors(aMin, aMax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 aMin(0.0f), aMax(1.0f);
    aMin[axis] = aMax[axis] = Reversed() ? 1.0f - t : t;
    handle->SetAnchors(aMin, aMax);
  }
}

void Slider::Awake() {
  Selectable::Awake();
  // Brings the starting value within the limits without telling listeners.
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::SetFromPointer(const Vec2& referencePoint) {
  // The track is where the handle (or else the fill) can go: its parent's rect.
  const Node* track = GetNode();
  if (handleRect && handleRect->GetNode()->GetParent()) track = handleRect->GetNode()->GetParent();
  else if (fillRect && fillRect->GetNode()->GetParent()) track = fillRect->GetNode()->GetParent();
  Rect r = RectTransform::FrameOf(track).World();
  int axis = Axis();
  float length = axis == 0 ? r.width : r.height;
  if (length <= 0.0f) return;
  Vec2 p = Canvas::ReferenceToCanvas(GetNode(), referencePoint) - dragOffset_;
  // On a track starting at 100 and 200 long, a pointer at 150 gives 0.25. Y points up, so a
  // vertical slider counts from the bottom unless reversed.
  float t = (p[axis] - r.min()[axis]) / length;
  if (Reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // Runs before the interactable check, so that the press count matches the release that follows.
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  dragOffset_ = Vec2(0.0f);
  if (RectTransform* handle = handleRect.Get()) {
    Rect hr = handle->GetWorldRect();
    Vec2 p = Canvas::ReferenceToCanvas(GetNode(), e.position);
    // A handle centred at 150 and grabbed at 156 keeps an offset of 6, so it doesn't jump under
    // the finger. A press beside the handle keeps no offset and brings the handle to the pointer.
    if (hr.Contains(p)) dragOffset_ = p - hr.center();
  }
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  // Checked at each drag, so a slider disabled in mid-drag stops following the pointer.
  if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace kr

KR_REGISTER(Slider) {
  using kr::Slider;
  kr::RegisterEnum<kr::SliderDirection>("SliderDirection",
                                        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  kr::RegisterClass<Slider>("Slider")
      .Base<kr::Selectable>("Selectable")
      .Property<float>("value", [](Slider& s) { return s.GetValue(); }, [](Slider& s, const float& v) { s.SetValue(v); })
      .Property<float>("minValue", [](Slider& s) { return s.GetMinValue(); },
                       [](Slider& s, const float& v) { s.SetMinValue(v); })
      .Property<float>("maxValue", [](Slider& s) { return s.GetMaxValue(); },
                       [](Slider& s, const float& v) { s.SetMaxValue(v); })
      .Property<bool>("wholeNumbers", [](Slider& s) { return s.GetWholeNumbers(); },
                      [](Slider& s, const bool& v) { s.SetWholeNumbers(v); })
      .Property<float>("normalizedValue", [](Slider& s) { return s.GetNormalizedValue(); },
                       [](Slider& s, const float& v) { s.SetNormalizedValue(v); })
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Op("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}
