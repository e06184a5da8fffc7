// Routes each pointer's press, drags, release and click to the topmost UI target under it.
#pragma once
#include <map>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace kr {

// A press goes to the topmost raycast target under the pointer: root canvases by sorting order,
// then tree order, later siblings and children above their parent; only active nodes, enabled
// graphics with raycastTarget, under canvas groups that block raycasts and are interactable.
// The events go to the components of that node that are pointer handlers, or else to the nearest
// ancestor that has one; a target with no handler above it swallows the press (a cover blocks).
// While held, every move is a drag to the pressed node wherever the pointer is; the release is an
// up, and a click as well when the pointer is released over the same handler. Each pointer (the
// mouse, each finger, each stick's scripted finger) is routed on its own.
class EventSystem {
 public:
  static EventSystem& Get();

  // The input phase of a frame: routes what Input's pointers did this frame.
  void RouteFrame();
  void Reset();

  // Positions in reference units. `target` presses that node directly instead of raycasting.
  void PointerDown(int pointerId, const Vec2& position, Node* target = nullptr);
  void PointerMove(int pointerId, const Vec2& position);
  void PointerUp(int pointerId, const Vec2& position, bool canceled = false);
  bool IsHeld(int pointerId) const;

  // The topmost raycast target's node under a point, or null.
  Node* Raycast(const Vec2& position) const;
  // The node that takes the events for a hit: itself or its nearest ancestor with a handler.
  static Node* FindHandler(Node* hit);
  // For game code that must not act on a press meant for the UI (a camera swipe, a tap to shoot).
  bool IsPointerOverUi(const Vec2& position) const { return Raycast(position) != nullptr; }
  bool IsPressOnUi(int pointerId) const;
  // The handler node of the latest press (null when it hit nothing): text fields lose focus by it.
  Node* GetSelected() const { return selected_.Get(); }

 private:
  struct PointerState {
    Ref<Node> pressed;
    Ref<Node> pressHit;
    Vec2 pressPosition{0.0f};
    Vec2 position{0.0f};
    bool dragging = false;
  };
  std::map<int, PointerState> pointers_;
  Ref<Node> selected_;
};

}  // namespace kr
