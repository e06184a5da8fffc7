/*
 * Edits one line of text from the keyboard while focused. A press or a direct call gives focus and
 * saves the current text; Update then applies typed input each frame until Enter, Escape, a press
 * elsewhere or disabling ends the edit. Changes pass through the character limit before they reach
 * the shown text and the listeners.
 */
#include "platform/ui/InputField.h"

#include <SDL_keycode.h>

#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"

namespace kr {

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx; skipping them counts code
// points, not bytes.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) n++;
  return n;
}

void PopCodePoint(std::string& s) {
  while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
  // The trailing bytes are gone by now; this removes the first byte, so a two-byte é goes in one
  // step.
  if (!s.empty()) s.pop_back();
}

}  // namespace

std::string InputField::Limit(const std::string& s) const {
  if (characterLimit <= 0 || CodePoints(s) <= static_cast<size_t>(characterLimit)) return s;
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Stops at the first byte of the code point past the limit, so none is cut in half: limit 2
    // turns "abc" into "ab".
    if (!IsContinuationByte(s[i]) && count++ == static_cast<size_t>(characterLimit)) break;
    out += s[i];
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Limit(text);
  Show();
}

void InputField::SetText(const std::string& text) {
  std::string before = text_;
  SetTextWithoutNotify(text);
  // Compared after limiting, so typing into a full field notifies nobody.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !CanvasGroup::InteractableAt(GetNode())) return;
  focused_ = true;
  // Keeps the press that gave focus, perhaps on another button, from counting as a press elsewhere
  // in the next Update.
  focusedThisFrame_ = true;
  textBeforeEdit_ = text_;
  Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit, so a listener that deactivates the field again returns at once
  // instead of looping.
  focused_ = false;
  Input::SetTextInputActive(false);
  onEndEdit.Invoke(text_);
}

void InputField::Awake() {
  RectTransform::Of(GetNode());
  Show();
}

// Without this, hiding a focused field would leave text input switched on.
void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerDown(const PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  bool justFocused = focusedThisFrame_;
  focusedThisFrame_ = false;
  // A press that landed anywhere else takes the focus away.
  if (!justFocused && Input::GetMouseButtonDown(0) && EventSystem::Get().GetSelected() != GetNode()) {
    DeactivateInputField();
    return;
  }
  std::string edited = text_;
  edited += Input::inputString();
  // Runs after the append, so a letter and a backspace in the same frame cancel out.
  if (Input::GetKeyDown(SDLK_BACKSPACE)) PopCodePoint(edited);
  SetText(edited);
  if (Input::GetKeyDown(SDLK_ESCAPE)) {
    // Restored before focus ends, so onEndEdit reports the old text; Enter keeps the edited one.
    SetText(textBeforeEdit_);
    DeactivateInputField();
  } else if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) {
    DeactivateInputField();
  }
}

}  // namespace kr

KR_REGISTER(InputField) {
  using kr::InputField;
  kr::WithEnabled(kr::RegisterClass<InputField>("InputField"))
      .Property<std::string>("text", [](InputField& f) { return f.GetText(); },
                             [](InputField& f, const std::string& v) { f.SetText(v); })
      .Field("characterLimit", &InputField::characterLimit)
      .Field("interactable", &InputField::interactable)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Property<bool>("isFocused", [](InputField& f) { return f.IsFocused(); }, nullptr)
      .Op("ActivateInputField", &InputField::ActivateInputField)
      .Op("DeactivateInputField", &InputField::DeactivateInputField)
      .Op("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
}
