// A scroll view: its content moves under a viewport by dragging or the wheel, kept within its ends.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace kr {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // defaults to its own rect
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch

  // 0 shows the bottom of the content, 1 its top; 1 when the content fits.
  float GetVerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  // Fits the content first, so a line added this frame is shown.
  void ScrollToBottom();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDrag(const PointerEventData& e) override;

 private:
  RectTransform* View() const;
  void MoveContent(float dy, float dx);
  void Clamp();
};

}  // namespace kr
