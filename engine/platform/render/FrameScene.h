// Everything one frame draws, gathered from the loaded scenes: cameras in draw order, the sun, mesh
// renderers split by blending, lines, sprites and decals. GL-free.
#pragma once
#include <vector>

#include "platform/render/RenderItem.h"

namespace kr {

class Camera;
class Decal;
class Light;
class LineRenderer;
class SpriteRenderer;

struct FrameScene {
  std::vector<Camera*> cameras;  // by depth, lowest first
  Light* light = nullptr;        // the first active one
  std::vector<RenderItem> opaque;
  std::vector<RenderItem> transparent;
  std::vector<LineRenderer*> lines;
  std::vector<SpriteRenderer*> sprites;
  std::vector<Decal*> decals;

  void Collect();
  // The box around everything that casts or receives a shadow.
  Bounds ShadowBounds() const;
};

}  // namespace kr
