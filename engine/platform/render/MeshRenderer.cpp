/*
 * Manages whether a renderer shares its material or has a private copy, and places the mesh's box
 * in the world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Clearing the flag makes the next GetMaterial copy again, so the newly shared material is not
  // edited through this renderer.
  ownsMaterial_ = false;
}

Material* MeshRenderer::GetMaterial() {
  if (!ownsMaterial_) {
    material_ = material_ ? material_->Copy() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return material_.get();
}

Bounds MeshRenderer::GetWorldBounds() const {
  glm::mat4 m = GetNode()->GetDrawLocalToWorld();
  if (!mesh) {
    glm::vec3 p(m[3]);
    return {p, p};
  }
  return mesh->GetBounds().Transformed(m);
}

}  // namespace kr

KR_REGISTER(MeshRenderer) {
  // Reading "color" looks at the shared material and makes no copy; writing it goes through
  // GetMaterial and so detaches this renderer's material.
  kr::RegisterClass<kr::MeshRenderer>("MeshRenderer")
      .Field("castShadows", &kr::MeshRenderer::castShadows)
      .Field("receiveShadows", &kr::MeshRenderer::receiveShadows)
      .Property<kr::Color>(
          "color", [](kr::MeshRenderer& r) { return r.GetSharedMaterial() ? r.GetSharedMaterial()->color : kr::Color(); },
          [](kr::MeshRenderer& r, const kr::Color& c) { r.GetMaterial()->color = c; });
}
