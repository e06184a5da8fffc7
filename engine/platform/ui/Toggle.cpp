/*
 * Keeps an on/off value and its check graphic in step, whether a tap, code or reflection changes
 * it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Registry.h"

namespace kr {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // The state and the check change first, so a listener that reads IsOn sees the new value.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  // Brings the graphic in line with isOn_ before any change is made.
  ShowCheck();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace kr

KR_REGISTER(Toggle) {
  using kr::Toggle;
  kr::RegisterClass<Toggle>("Toggle")
      .Base<kr::Selectable>("Selectable")
      .Property<bool>("isOn", [](Toggle& t) { return t.IsOn(); }, [](Toggle& t, const bool& v) { t.SetIsOn(v); })
      .Field("graphic", &Toggle::graphic)
      .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
