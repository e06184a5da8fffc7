#include "platform/render/EdgeSmoothPass.h"

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/GlContext.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"

namespace kr {

EdgeSmoothPass::EdgeSmoothPass() = default;

EdgeSmoothPass::~EdgeSmoothPass() {
  if (vao_ && GlContext::IsLive(generation_)) glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothPass::Draw(uint32_t texture, int width, int height) {
  if (!shader_ && !failed_) failed_ = !(shader_ = Shader::Build(ShaderSources::EdgeSmooth(), ""));
  if (!shader_) return false;
  if (!vao_) {
    // The triangle comes from gl_VertexID alone, but a vertex array must still be bound.
    generation_ = GlContext::Generation();
    glGenVertexArrays(1, &vao_);
  }
  shader_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  shader_->Set("uPicture", 0);
  shader_->Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return true;
}

}  // namespace kr
