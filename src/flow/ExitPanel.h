// The exit confirmation of a hole: a dimming layer and a box with yes and no. Yes hands over to the hole's
// exit; no closes the dialog.
#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace kr {
class CanvasGroup;
}

class ExitPanel : public kr::Component {
 public:
  static constexpr float kStep = 0.3f;  // each fade of opening and closing

  kr::Ref<kr::CanvasGroup> mainCanvasGroup;
  kr::Ref<kr::CanvasGroup> subCanvasGroup;

  void Start() override;
  void PanelOpen();
  void OnYes();
  void OnNo();
  void PanelClose(bool yes);

 private:
  kr::Tween sequence_;
};
