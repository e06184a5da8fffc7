// One finger on the screen as seen this frame.
#pragma once
#include "platform/core/Math.h"

namespace kr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vec2 position{0.0f};       // reference units
  Vec2 deltaPosition{0.0f};  // since last frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace kr
