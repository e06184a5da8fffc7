// What a UI component is told about a pointer press, drag, release or click.
#pragma once
#include "platform/core/Math.h"

namespace kr {

class Node;

struct PointerEventData {
  int pointerId = 0;          // Input::kMousePointerId, a finger id, or a stick's scripted pointer
  Vec2 position{0.0f};        // reference units
  Vec2 delta{0.0f};           // since this pointer's previous event
  Vec2 pressPosition{0.0f};
  Node* pressed = nullptr;    // the node whose components received the press
  Node* hit = nullptr;        // the topmost raycast target under the pointer (on down, up and click)
  bool dragging = false;      // it has moved since the press
};

}  // namespace kr
