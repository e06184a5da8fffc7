#include "platform/render/SkyPass.h"

#include <GLES3/gl3.h>

#include "platform/render/GlContext.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"

namespace kr {

SkyPass::SkyPass() = default;

SkyPass::~SkyPass() {
  if (vao_ && GlContext::IsLive(generation_)) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init() {
  // The triangle comes from gl_VertexID alone, but a vertex array must still be bound.
  generation_ = GlContext::Generation();
  glGenVertexArrays(1, &vao_);
  return vao_ != 0;
}

void SkyPass::Draw(const glm::mat4& viewProj, const Color& bg) {
  // Built when a camera first clears to the sky.
  if (!shader_ && !failed_) failed_ = !(shader_ = Shader::Build(ShaderSources::Sky(), ""));
  if (!shader_) return;
  shader_->Use();
  shader_->Set("uInvViewProj", glm::inverse(viewProj));
  glm::vec3 c(bg.r, bg.g, bg.b);
  shader_->Set("uZenith", c * 0.85f);
  shader_->Set("uHorizon", glm::mix(c, glm::vec3(1.0f, 0.97f, 0.9f), 0.45f));
  shader_->Set("uGround", c * 0.55f);
  // Drawn after the opaque pass at the far plane: only pixels nothing covers are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace kr
