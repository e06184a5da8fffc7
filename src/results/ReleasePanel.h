// The notice at the end of a hole that the coins have reached a reward ("Luxury Home" at 70, "Remove ads" at
// 99). It only announces: the course select screen releases the reward, so until then it comes again.
#pragma once
#include "platform/core/Component.h"

namespace kr {
class CanvasGroup;
class Text;
}  // namespace kr

class ReleasePanel : public kr::Component {
 public:
  kr::Ref<kr::CanvasGroup> mainCanvasGroup;  // the dimming background
  kr::Ref<kr::CanvasGroup> subCanvasGroup;   // the message box
  kr::Ref<kr::Text> coinText;
  kr::Ref<kr::Text> mainText;

  void Start() override;
  void PanelOpen(bool reopen);
  void PanelClose();
  bool Both() const { return both; }

 private:
  bool both = false;
  bool started = false;
};
