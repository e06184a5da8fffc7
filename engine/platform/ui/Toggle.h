// An on/off switch: a tap flips it; code can set it with or without telling the listeners.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kr {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark: enabled while on

  bool IsOn() const { return isOn_; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  void ShowCheck();
  bool isOn_ = true;
};

}  // namespace kr
