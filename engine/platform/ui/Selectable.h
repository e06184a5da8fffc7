// What buttons, toggles and sliders share: interactable, the colour block and the pressed state.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace kr {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // defaults to a graphic on the same node

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  SelectionState CurrentState() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  Graphic* Target();
  Color TargetTint() const;
  void ApplyTint(bool instant);

  int pressCount_ = 0;  // several fingers may hold it
  SelectionState shownState_ = SelectionState::Normal;
  Color fadeFrom_{1, 1, 1, 1};
  Color fadeTo_{1, 1, 1, 1};
  float fadeElapsed_ = 0.0f;
};

}  // namespace kr
