// A UI node's place in its parent's rect: anchors, pivot, anchored position and size delta.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectFrame.h"

namespace kr {

class Node;

// The anchors pick a box in the parent's rect (0..1 of its size); the rect is that box grown by
// sizeDelta, placed so that its pivot sits at the box's pivot point moved by anchoredPosition.
// The node's local scale (x, y) scales the rect and its children about the pivot; the node's
// position and rotation play no part. A root canvas's rect is the whole canvas, whatever its fields.
// A node without a rect transform under a canvas takes its parent's rect as it is.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f};
  // Directly on a root canvas: laid out in the safe area instead of the whole canvas.
  bool keepInSafeArea = false;

  // The node's rect transform, added when it has none (builders use it on fresh nodes).
  static RectTransform* Of(Node* node);

  // Relative to the pivot, in this node's own units.
  Rect rect() const;
  // In canvas units (reference units on a default canvas), origin bottom left, y up.
  Rect GetWorldRect() const;
  RectFrame GetFrame() const;
  // Where this rect lies inside a parent laid out at `parent`.
  RectFrame ComputeFrame(const RectFrame& parent) const;
  // The frame of any node: its rect transform's, a root canvas's, or its parent's.
  static RectFrame FrameOf(const Node* node);

  // Fills the parent: anchors at the corners, no size delta, no offset.
  void Stretch();
  void SetAnchors(const Vec2& min, const Vec2& max);
  // Makes the rect this size whatever the anchors span (the parent's current size counts).
  void SetSize(const Vec2& size);

 private:
  RectFrame SafeParent(const RectFrame& parentFrame) const;
};

}  // namespace kr
