/*
 * Runs typed lines through kr::ConsoleLine and shows the answers. The field's end-edit event leads
 * to OnEndEdit, which closes the panel on Escape and on Enter passes the text to Submit. Submit
 * keeps the history that Recall walks with the arrow keys, and rebuilds the output text from the
 * latest entries.
 */
#include "diagnostics/DebugConsole.h"

#include <SDL2/SDL_keycode.h>

#include "platform/app/ConsoleLine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"

void DebugConsole::Start() {
  // The listener tests its Ref before the call, so an edit ending after the console has gone does
  // nothing.
  kr::Ref<DebugConsole> self(this);
  if (field)
    field->onEndEdit.AddListener([self](const std::string&) {
      if (self) self->OnEndEdit();
    });
}

bool DebugConsole::IsOpen() const { return panel && panel->activeSelf(); }

void DebugConsole::Toggle() {
  if (!panel) return;
  bool open = !panel->activeSelf();
  panel->SetActive(open);
  if (open && field) {
    recalled_ = history_.size();
    field->ActivateInputField();
  }
}

void DebugConsole::Update() {
  // F2 types nothing, so it cannot reach a text field being edited.
  if (kr::Input::GetKeyDown(SDLK_F2)) {
    Toggle();
    return;
  }
  if (!IsOpen() || !field || !field->IsFocused()) return;
  if (kr::Input::GetKeyDown(SDLK_UP)) Recall(-1);
  if (kr::Input::GetKeyDown(SDLK_DOWN)) Recall(+1);
}

// recalled_ runs from 0 to history_.size(), the upper end standing for an empty new line. With
// three lines kept, the first Up shows index 2, and Down then goes back to 3 and clears the field.
void DebugConsole::Recall(int step) {
  if (history_.empty()) return;
  if (step < 0 && recalled_ > 0) --recalled_;
  if (step > 0 && recalled_ < history_.size()) ++recalled_;
  field->SetTextWithoutNotify(recalled_ < history_.size() ? history_[recalled_] : std::string());
}

void DebugConsole::OnEndEdit() {
  if (kr::Input::GetKeyDown(SDLK_ESCAPE)) {
    panel->SetActive(false);
    return;
  }
  // A tap elsewhere also ends the edit; only Enter runs the line.
  if (!kr::Input::GetKeyDown(SDLK_RETURN) && !kr::Input::GetKeyDown(SDLK_KP_ENTER)) return;
  std::string line = field->GetText();
  field->SetTextWithoutNotify("");
  if (!line.empty()) Submit(line);
  field->ActivateInputField();
}

std::string DebugConsole::Submit(const std::string& line) {
  // A line repeated straight away is kept once; the 51st pushes out the oldest. recalled_ is set
  // after that trim, so it stands past the newest line.
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  if (history_.size() > kKeptHistory) history_.erase(history_.begin());
  recalled_ = history_.size();

  kr::ConsoleResult r = kr::ConsoleLine::Run(line);
  lastOk = r.ok;
  lastOutput = r.text;
  kr::Log::Info("DebugConsole " + line + (r.ok ? " -> " : " refused: ") + r.text);
  // The line and its answer are separate entries, so four answered lines fill the eight shown.
  shown_.push_back("> " + line);
  if (!r.text.empty()) shown_.push_back(r.ok ? r.text : "<color=#ff6060>" + r.text + "</color>");
  while (shown_.size() > kShownLines) shown_.erase(shown_.begin());
  if (output) {
    output->text.clear();
    for (const std::string& s : shown_) output->text += s + "\n";
  }
  if (outputScroll) outputScroll->ScrollToBottom();
  return r.text;
}

KR_REGISTER(DebugConsole) {
  using C = DebugConsole;
  kr::RegisterClass<C>("DebugConsole")
      .Field("panel", &C::panel)
      .Field("field", &C::field)
      .Field("output", &C::output)
      .Field("outputScroll", &C::outputScroll)
      .Field("lastOutput", &C::lastOutput)
      .Field("lastOk", &C::lastOk)
      .Op("Toggle", &C::Toggle)
      .Op("IsOpen", &C::IsOpen)
      .Op("Submit", &C::Submit);
}
