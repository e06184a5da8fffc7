// Something the UI draws: a colour, whether it catches pointers, and the tint a control lays on it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

class RectTransform;

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Set by a button or toggle from its colour block; multiplied into the drawn colour so the
  // graphic's own colour survives presses.
  Color tint{1, 1, 1, 1};

  void Awake() override;
  RectTransform* GetRectTransform() const;
  // color × tint, its alpha also multiplied by the canvas groups above: what the renderer draws.
  Color GetDrawColor() const;
  // Whether a pointer at this canvas point lands on it.
  virtual bool Hits(const Vec2& canvasPoint) const;
};

}  // namespace kr
