/*
 * Turns the decals one camera sees into a single blended draw. For each decal it picks the opaque
 * items whose bounds meet the decal's box, asks the decal for the matching triangles and copies
 * them into a scratch array. Colour and seed travel on every vertex, which is what lets decals
 * with different materials share the draw.
 */
#include "platform/render/DecalPass.h"

#include <GLES3/gl3.h>

#include "platform/core/Node.h"
#include "platform/render/Decal.h"
#include "platform/render/FrameScene.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"

namespace kr {

DecalPass::DecalPass()
    : shader_(ShaderSources::Decal()),
      buffer_({{0, 3, offsetof(Vertex, position)},
               {1, 3, offsetof(Vertex, local)},
               {2, 4, offsetof(Vertex, color)},
               {3, 1, offsetof(Vertex, seed)}},
              sizeof(Vertex)) {}

DecalPass::~DecalPass() = default;


int DecalPass::Draw(const FrameScene& scene, const glm::mat4& viewProj, uint32_t mask) {
  // The range test comes first because shifting a 32-bit mask by 32 or more, or by a negative
  // amount, is undefined.
  auto inMask = [](uint32_t m, int layer) { return layer >= 0 && layer < 32 && ((m >> layer) & 1u); };
  scratch_.clear();
  std::vector<Decal::Receiver> receivers;
  for (Decal* d : scene.decals) {
    if (!inMask(mask, d->GetNode()->layer)) continue;
    Bounds box = d->WorldBounds();
    receivers.clear();
    for (const auto& it : scene.opaque)
      if (inMask(d->receiverLayers, it.layer) && it.bounds.Intersects(box))
        receivers.push_back({&it.mesh->Data(), it.world, it.mesh->Version()});
    const auto& geo = d->Geometry(receivers);
    glm::vec4 color = d->material ? d->material->color.ToVec4() : glm::vec4(0.1f, 0.1f, 0.1f, 0.9f);
    for (const auto& v : geo) scratch_.push_back({v.position, v.local, color, d->seed});
  }
  if (scratch_.empty()) return 0;
  // Built when the first decal shows: most holes never crack anything.
  Shader* shader = shader_.Get();
  if (!shader) return 0;
  buffer_.Upload(scratch_.data(), scratch_.size() * sizeof(Vertex));
  shader->Use();
  shader->Set("uViewProj", viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written, so overlapping decals blend instead of hiding one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so an opaque target stays opaque: 0.9 over 1 gives 0.9 + 0.1 = 1, where
  // GL_SRC_ALPHA would leave 0.91.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Pulled towards the camera so the surface under the decal does not win the depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  buffer_.DrawTriangles(0, static_cast<int>(scratch_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Depth clears obey this mask too, so it must be back on before the next one.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  return static_cast<int>(scratch_.size() / 3);
}

}  // namespace kr
