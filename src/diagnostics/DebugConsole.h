// In debug mode, F2 or a tap in the top-left corner opens a one-line console over the game that reads,
// sets and calls through the reflection registry (get / set / call lines, as scenarios write them).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class DebugConsole : public kr::Component {
 public:
  static constexpr size_t kShownLines = 8;
  static constexpr size_t kKeptHistory = 50;

  kr::Ref<kr::Node> panel;  // shown while open
  kr::Ref<kr::InputField> field;
  kr::Ref<kr::Text> output;
  kr::Ref<kr::ScrollRect> outputScroll;
  std::string lastOutput;  // the answer to the last line
  bool lastOk = true;

  void Start() override;
  void Update() override;

  void Toggle();
  bool IsOpen() const;
  // Runs a line as if typed and entered; returns the answer shown under it.
  std::string Submit(const std::string& line);
  const std::vector<std::string>& History() const { return history_; }

 private:
  void OnEndEdit();
  void Recall(int step);

  std::vector<std::string> history_;
  size_t recalled_ = 0;  // history_.size() when not recalling
  std::vector<std::string> shown_;
};
