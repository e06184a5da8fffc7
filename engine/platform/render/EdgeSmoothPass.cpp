/*
 * Runs one shader pass that reads a finished picture from texture unit 0. The shader also gets the
 * size of one texel, 1/width by 1/height, so it can step to neighbouring pixels.
 */
#include "platform/render/EdgeSmoothPass.h"

#include <GLES3/gl3.h>

#include <glm/glm.hpp>

#include "platform/render/ShaderSources.h"

namespace kr {

EdgeSmoothPass::EdgeSmoothPass() : shader_(ShaderSources::EdgeSmooth()) {}

bool EdgeSmoothPass::Draw(uint32_t texture, int width, int height) {
  Shader* shader = shader_.Get();
  if (!shader) return false;
  shader->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  shader->Set("uPicture", 0);
  shader->Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  triangle_.DrawPass();
  return true;
}

}  // namespace kr
