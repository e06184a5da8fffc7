// Checks of a read screen laid out in reference units: every element on the screen at each screen shape
// the game runs on, and every control large enough for a finger.
#pragma once
#include "platform/ui/Rect.h"
#include "scenes/schema/SchemaErrors.h"
#include "scenes/ui/ScreenDesc.h"

namespace screen {

class ScreenLayout {
 public:
  static constexpr float kMinTouchTarget = 96.0f;  // reference units, each side

  static void Check(const ScreenDesc& screen, schema::SchemaErrors& errors);
  // The element's rect inside a parent rect, as the rect transform lays it out.
  static kr::Rect Place(const ElementDesc& e, const kr::Rect& parent);
};

}  // namespace screen
