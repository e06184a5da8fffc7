// One mesh renderer as the renderer sees it this frame.
#pragma once
#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace kr {

class Material;
class Mesh;
class MeshRenderer;

struct RenderItem {
  MeshRenderer* renderer = nullptr;
  Mesh* mesh = nullptr;
  Material* material = nullptr;
  glm::mat4 world{1.0f};
  Bounds bounds;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
};

}  // namespace kr
