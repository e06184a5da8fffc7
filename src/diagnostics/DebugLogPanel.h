// The log on screen for testing on a device: every message but warnings, errors in red, the last 100,
// in a panel that steps between collapsed, as laid out, and tall.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class DebugLogPanel : public kr::Component {
 public:
  enum class State { normal = 0, open = 1, close = 2 };
  static constexpr int kKeptLines = 100;

  kr::Ref<kr::Text> logText;
  kr::Ref<kr::ScrollRect> scroll;
  kr::Ref<kr::ContentSizeFitter> sizeFitter;
  kr::Ref<kr::RectTransform> logPanel;
  kr::Ref<kr::RectTransform> safeArea;
  kr::Ref<kr::RectTransform> button;
  State state = State::normal;
  kr::Vec2 sizeDelta{0.0f};
  kr::Vec2 anchoredPosition{0.0f};
  int count = 0;

  void Start() override;
  void OnDestroy() override;

  // One size step up (close → normal → open) or down.
  void Open();
  void Close();
  void OnLogMessage(const std::string& log, const std::string& stack, kr::LogType type);

  // The entry as it is added: local date and time, a blank, the message; errors and worse in red.
  static std::string Entry(const std::string& timeText, const std::string& log, kr::LogType type);

 private:
  void Refit();
  int token_ = -1;
};
