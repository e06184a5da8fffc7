#include "platform/render/SkyPass.h"

#include <GLES3/gl3.h>

#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"

namespace kr {

SkyPass::SkyPass() : shader_(ShaderSources::Sky()) {}
SkyPass::~SkyPass() = default;

void SkyPass::Draw(const glm::mat4& viewProj, const Color& bg) {
  Shader* shader = shader_.Get();
  if (!shader) return;
  shader->Use();
  shader->Set("uInvViewProj", glm::inverse(viewProj));
  glm::vec3 c(bg.r, bg.g, bg.b);
  shader->Set("uZenith", c * 0.85f);
  shader->Set("uHorizon", glm::mix(c, glm::vec3(1.0f, 0.97f, 0.9f), 0.45f));
  shader->Set("uGround", c * 0.55f);
  // Drawn after the opaque pass at the far plane: only pixels nothing covers are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  triangle_.Draw();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace kr
