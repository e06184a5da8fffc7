/*
 * Draws three vertices from an empty vertex array, which is made on first use and again once its
 * GL context is gone. The vertex shader in use has to place the corners itself.
 */
#include "platform/render/ScreenTriangle.h"

#include <GLES3/gl3.h>

#include "platform/render/GlContext.h"

namespace kr {

ScreenTriangle::~ScreenTriangle() {
  if (vao_ && GlContext::IsLive(generation_)) glDeleteVertexArrays(1, &vao_);
}

void ScreenTriangle::Draw() {
  if (!vao_ || !GlContext::IsLive(generation_)) {
    generation_ = GlContext::Generation();
    glGenVertexArrays(1, &vao_);
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void ScreenTriangle::DrawPass() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  Draw();
  // Depth writes come back on, but the depth test, blending and culling stay off for the caller to
  // set.
  glDepthMask(GL_TRUE);
}

}  // namespace kr
