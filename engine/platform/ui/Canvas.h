// A screen-space canvas: the root of a UI tree, scaled from its reference resolution to the screen.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

class Node;

enum class CanvasRenderMode { ScreenSpaceOverlay };

// Canvas units are pixels divided by ScaleFactor(); on the default settings they are the input's
// reference units. A canvas below another canvas is part of it (its order and scale are ignored).
class Canvas : public Component {
 public:
  int sortingOrder = 0;  // higher is drawn later, on top
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height

  void Awake() override;

  bool IsRootCanvas() const;
  // The root canvas this node belongs to, or null.
  static Canvas* RootOf(const Node* node);
  float ScaleFactor() const;  // pixels per canvas unit
  Vec2 GetSize() const;       // in canvas units
  // Between the input's reference units and this canvas's units.
  Vec2 FromReference(const Vec2& reference) const;
  Vec2 ToReference(const Vec2& canvasPoint) const;
  // Converts for whatever canvas holds the node (unchanged outside any canvas).
  static Vec2 ReferenceToCanvas(const Node* node, const Vec2& reference);
  static Vec2 CanvasToReference(const Node* node, const Vec2& canvasPoint);

  // Active root canvases from the bottom to the top: by sorting order, then tree order.
  static std::vector<Canvas*> SortedRootCanvases();
};

}  // namespace kr
