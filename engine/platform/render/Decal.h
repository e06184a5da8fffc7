// A decal projector: draws a procedural crack pattern (in its material's colour) on the surfaces inside
// its box. The box is `size` around the node's position moved by `pivot`; it projects along the node's +z.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace kr {

struct DecalVertex {
  glm::vec3 position;  // world
  glm::vec3 local;     // in the box, -0.5..0.5 inside
};

class Decal : public Component {
 public:
  std::shared_ptr<Material> material;  // colour and alpha of the cracks
  Vec3 size{1.0f, 1.0f, 1.0f};
  Vec3 pivot{0.0f, 0.0f, 0.5f};  // box centre from the node, in the node's units times size
  float seed = 0.0f;             // varies the pattern
  uint32_t receiverLayers = ~0u;

  // The unit box [-0.5, 0.5]^3 to world.
  glm::mat4 BoxToWorld() const;
  Bounds WorldBounds() const;

  struct Receiver {
    const MeshData* mesh;
    glm::mat4 localToWorld;
    uint64_t meshVersion;
  };
  // The receivers' triangles that touch the box and face along the projection; rebuilt only when the
  // box or a receiver changed.
  const std::vector<DecalVertex>& Geometry(const std::vector<Receiver>& receivers);

 private:
  std::vector<DecalVertex> geometry_;
  size_t signature_ = 0;
};

}  // namespace kr
