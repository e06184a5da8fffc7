/*
 * Copies log messages into an on-screen text and steps the panel through three heights. Start
 * subscribes to kr::Log, and OnLogMessage adds an entry for each message it takes, until OnDestroy
 * unsubscribes. Open and Close move state one step at a time and set the panel's size and position
 * to match, using the layout saved in Start for the middle step.
 */
#include "diagnostics/DebugLogPanel.h"

#include <ctime>

#include "platform/core/Registry.h"

void DebugLogPanel::Start() {
  kr::Ref<DebugLogPanel> self(this);
  token_ = kr::Log::Subscribe([self](const std::string& log, const std::string& stack, kr::LogType type) {
    if (self) self->OnLogMessage(log, stack, type);
  });
  if (logText) logText->text.clear();
  // The laid-out size has to be saved before the Close below collapses the panel; state begins at
  // normal, so that one call takes it to close.
  if (logPanel) {
    sizeDelta = logPanel->sizeDelta;
    anchoredPosition = logPanel->anchoredPosition;
  }
  Close();
}

void DebugLogPanel::OnDestroy() {
  // -1 means not subscribed, so a second call does nothing.
  if (token_ >= 0) kr::Log::Unsubscribe(token_);
  token_ = -1;
}

// The fitter goes first, because where the scroll's bottom lies depends on the content's new
// height.
void DebugLogPanel::Refit() {
  if (sizeFitter) sizeFitter->Apply();
  if (scroll) scroll->ScrollToBottom();
}

void DebugLogPanel::Close() {
  kr::Log::Info("DebugLogPanel Close");
  if (logPanel) {
    if (state == State::open) {
      logPanel->sizeDelta = sizeDelta;
      logPanel->anchoredPosition = anchoredPosition;
      state = State::normal;
    } else if (state == State::normal) {
      // Only the height goes to zero; the width stays as laid out.
      logPanel->sizeDelta.y = 0.0f;
      logPanel->anchoredPosition.y = 0.0f;
      state = State::close;
    }
  }
  Refit();
}

void DebugLogPanel::Open() {
  kr::Log::Info("DebugLogPanel Open");
  if (logPanel) {
    if (state == State::close) {
      logPanel->sizeDelta = sizeDelta;
      logPanel->anchoredPosition = anchoredPosition;
      state = State::normal;
    } else if (state == State::normal) {
      float safeHeight = safeArea ? safeArea->GetWorldRect().height : 0.0f;
      float buttonHeight = button ? button->GetWorldRect().height : 0.0f;
      // A safe area 800 high and a button of 60 give a height of 740 and a y of 370.
      float height = safeHeight - buttonHeight;
      logPanel->sizeDelta.y = height;
      logPanel->anchoredPosition.y = height * 0.5f;
      state = State::open;
    }
  }
  Refit();
}

std::string DebugLogPanel::Entry(const std::string& timeText, const std::string& log, kr::LogType type) {
  std::string entry = timeText + " " + log + "\n";
  bool red = type == kr::LogType::Error || type == kr::LogType::Assert || type == kr::LogType::Exception;
  return red ? "<color=red>" + entry + "</color>" : entry;
}

// Skipped messages return before count goes up. count runs on past kKeptLines, so it tells how
// many were added, not how many are on screen.
void DebugLogPanel::OnLogMessage(const std::string& log, const std::string&, kr::LogType type) {
  if (type == kr::LogType::Warning || log.empty() || !logText) return;
  ++count;
  std::string& text = logText->text;
  if (count > kKeptLines) {
    size_t end = text.find('\n');
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char when[64];
  std::strftime(when, sizeof when, "%x %X", &local);
  text += Entry(when, log, type);
  Refit();
}

KR_REGISTER(DebugLogPanel) {
  using P = DebugLogPanel;
  kr::RegisterEnum<P::State>("DebugLogPanel.State", {{"normal", 0}, {"open", 1}, {"close", 2}});
  kr::RegisterEnum<kr::LogType>("LogType", {{"Log", 0}, {"Warning", 1}, {"Error", 2}, {"Assert", 3}, {"Exception", 4}});
  kr::RegisterClass<P>("DebugLogPanel")
      .Field("logText", &P::logText)
      .Field("scroll", &P::scroll)
      .Field("sizeFitter", &P::sizeFitter)
      .Field("logPanel", &P::logPanel)
      .Field("safeArea", &P::safeArea)
      .Field("button", &P::button)
      .Field("state", &P::state)
      .Field("sizeDelta", &P::sizeDelta)
      .Field("anchoredPosition", &P::anchoredPosition)
      .Field("count", &P::count)
      .Op("Open", &P::Open)
      .Op("Close", &P::Close)
      .Op("OnLogMessage", &P::OnLogMessage);
}
