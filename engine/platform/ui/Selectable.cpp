/*
 * Derives a control's state from its interactable flag, canvas groups and press count, and fades
 * the target graphic's tint to match. Pointer events change the count and restart the fade through
 * ApplyTint; Update notices other changes and advances the fade. The fade fields describe the one
 * fade under way, and shownState_ with fadeTo_ records what was last applied.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(GetNode()); }

// Disabled wins over Pressed, so presses may be counted on a disabled control without showing.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  return SelectionState::Normal;
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  switch (CurrentState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // Alpha is multiplied as well, and each channel stops at 1: 0.5 with a multiplier of 3 gives 1,
  // not 1.5.
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

Graphic* Selectable::Target() {
  // Looked up late: builders often add the image after the control.
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
  return targetGraphic.Get();
}

void Selectable::ApplyTint(bool instant) {
  Graphic* g = Target();
  shownState_ = CurrentState();
  fadeTo_ = TargetTint();
  // Starting from the tint now on screen lets an interrupted fade turn round without a jump. With
  // no graphic both ends are the target, so one found later goes straight to it.
  fadeFrom_ = g ? g->tint : fadeTo_;
  fadeElapsed_ = 0.0f;
  if (g && (instant || colors.fadeDuration <= 0.0f)) g->tint = fadeTo_;
}

void Selectable::Awake() { RectTransform::Of(GetNode()); }

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
  // A release may not arrive while disabled, and a leftover count would show the control as
  // pressed on its return.
  pressCount_ = 0;
  ApplyTint(true);
}

void Selectable::Update() {
  // Interactable can change from anywhere (a field, a canvas group), so the state is polled.
  if (CurrentState() != shownState_ || TargetTint() != fadeTo_) ApplyTint(false);
  Graphic* g = Target();
  if (!g || g->tint == fadeTo_) return;
  fadeElapsed_ += Time::unscaledDeltaTime();
  float t = colors.fadeDuration <= 0.0f ? 1.0f : std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
  g->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressCount_++;
  ApplyTint(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Stays at zero when the release belongs to a press that OnDisable already dropped.
  pressCount_ = std::max(0, pressCount_ - 1);
  ApplyTint(false);
}

}  // namespace kr

KR_REGISTER(Selectable) {
  using kr::ColorBlock;
  using kr::Selectable;
  kr::RegisterClass<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
  // These numbers must follow the order of the SelectionState enumerators.
  kr::RegisterEnum<kr::SelectionState>("SelectionState",
                                       {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Disabled", 3}});
  kr::WithEnabled(kr::RegisterClass<Selectable>("Selectable"))
      .Field("interactable", &Selectable::interactable)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Property<kr::SelectionState>("state", [](Selectable& s) { return s.CurrentState(); }, nullptr)
      .Property<bool>("isInteractable", [](Selectable& s) { return s.IsInteractable(); }, nullptr);
}
