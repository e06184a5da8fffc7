/*
 * Turns a pointer click or a direct Click call into onClick, unless the button is inactive,
 * disabled or not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/core/Registry.h"

namespace kr {

void Button::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace kr

KR_REGISTER(Button) {
  kr::RegisterClass<kr::Button>("Button").Base<kr::Selectable>("Selectable").Op("Click", &kr::Button::Click);
}
