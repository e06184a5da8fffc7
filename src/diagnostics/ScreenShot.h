// A desktop aid: S saves what the screen shows into the data folder, named by the local time, and says
// on screen for a moment whether it did.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class ScreenShot : public kr::Component {
 public:
  static constexpr float kNoticeSeconds = 2.5f;

  void Update() override;
  // The line shown, while it shows; empty otherwise.
  std::string NoticeText() const;

  // "ss" + local year, then month, day, hour, minute and second as two digits each, + ".png":
  // two presses within one second give one name (the later picture replaces the earlier).
  static std::string FileName(std::chrono::system_clock::time_point when);

 private:
  void Show(const std::string& line);

  std::filesystem::path waiting_;  // asked for, not yet taken
  kr::Ref<kr::Text> notice_;
  float noticeUntil_ = 0;  // unscaled time
};
