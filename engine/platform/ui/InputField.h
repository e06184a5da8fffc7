// An editable line of text: a tap focuses it, typing edits it, Enter or a tap elsewhere ends the edit.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace kr {

class Graphic;
class Text;

class InputField : public Component, public PointerHandler {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // code points; 0 is no limit
  bool interactable = true;

  const std::string& GetText() const { return text_; }
  // Cut to the limit; the value listeners hear of a change.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit and tells onEndEdit.
  void DeactivateInputField();

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;

 private:
  void Show();
  std::string Limit(const std::string& s) const;

  std::string text_;
  std::string textBeforeEdit_;
  bool focused_ = false;
  bool focusedThisFrame_ = false;
};

}  // namespace kr
