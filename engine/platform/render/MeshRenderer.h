// Draws a mesh with a material at its node.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kr {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)), material_(std::move(mat)) {}

  std::shared_ptr<Mesh> mesh;
  bool castShadows = true;
  bool receiveShadows = true;

  // Shares the material: a change to it shows on every renderer that holds it.
  void SetMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& GetSharedMaterial() const { return material_; }
  // This renderer's own material: copied from the shared one the first time, so changes stay here.
  Material* GetMaterial();

  // The mesh's box moved into world space; empty at the node when there is no mesh.
  Bounds GetWorldBounds() const;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace kr
