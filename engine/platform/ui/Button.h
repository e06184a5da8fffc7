// A button: calls its click listeners when a press is released over it while interactable.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace kr {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // As a tap on it would: nothing when not interactable.
  void Click();
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace kr
