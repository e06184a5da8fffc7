// Where a rect transform sits on its canvas: its pivot, its accumulated scale and its own rect.
#pragma once
#include "platform/ui/Rect.h"

namespace kr {

struct RectFrame {
  Vec2 origin{0.0f};  // the pivot, in canvas units
  Vec2 scale{1.0f};   // canvas units per local unit
  Rect local;         // relative to the pivot, in local units
  Rect World() const { return Rect::MinMax(origin + local.min() * scale, origin + local.max() * scale); }
  Vec2 ToWorld(const Vec2& localPoint) const { return origin + localPoint * scale; }
  Vec2 ToLocal(const Vec2& worldPoint) const { return (worldPoint - origin) / scale; }
};

}  // namespace kr
