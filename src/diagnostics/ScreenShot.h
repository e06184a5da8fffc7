// A desktop aid: S saves what the screen shows into the data folder, named by the local time.
#pragma once
#include <chrono>
#include <string>

#include "platform/core/Component.h"

class ScreenShot : public kr::Component {
 public:
  void Update() override;

  // "ss" + local year, then month, day, hour, minute and second as two digits each, + ".png":
  // two presses within one second give one name (the later picture replaces the earlier).
  static std::string FileName(std::chrono::system_clock::time_point when);
};
