// Everything one frame draws, gathered from the loaded scenes: cameras in draw order, the sun, mesh
// renderers split by blending, lines, sprites and decals. GL-free.
#pragma once
#include <cstdint>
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
  // Changes when anything this camera shows moves or changes its look: the camera, the sun, the
  // renderers on its layers (place, mesh, material), the shadow casters on any layer, the lines,
  // sprites and decals. Places are compared to a ten-thousandth, so a body at rest that jitters in its
  // last bits counts as still.
  uint64_t Signature(const Camera& camera) const;
  // Each thing this camera draws itself, with a hash of how it looks and its world box.
  struct ShownItem {
    const void* who;
    uint64_t look;
    Bounds bounds;
    bool bounded;  // false for what has no box of its own (a decal)
  };
  std::vector<ShownItem> ShownItems(const Camera& camera) const;
  // The box around everything that casts or receives a shadow.
  Bounds ShadowBounds() const;
};

}  // namespace kr
