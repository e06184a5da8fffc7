/*
 * Draws depth from the light into two equal layers and picks the one to be sampled. In a frame
 * Prepare comes first, as it makes the layers and clears the live flag, then Fit, whose matrix
 * BeginStillPass compares with the one last drawn. When BeginStillPass returns true the caller has
 * to draw the still casters, since the layer is already marked valid. BeginMovingPass then copies
 * that layer, and Bind follows the flag it sets.
 */
#include "platform/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GlContext.h"

namespace kr {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  // Ids from a lost context are only forgotten: in a new context the same numbers may belong to
  // other objects.
  if (still_.fbo && GlContext::IsLive(generation_)) {
    for (Layer* l : {&still_, &live_}) {
      glDeleteFramebuffers(1, &l->fbo);
      glDeleteTextures(1, &l->texture);
    }
  }
  still_ = live_ = Layer{};
  size_ = 0;
  stillValid_ = false;
}

void ShadowMap::Create(Layer& layer) {
  glGenTextures(1, &layer.texture);
  glBindTexture(GL_TEXTURE_2D, layer.texture);
  // 16 bits is a step of 1/65536 of the light's box, far finer than the bias; the two layers take half
  // the memory of 24-bit ones, which the software rasteriser stores in 32.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &layer.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
  // With no colour attachment, drawing and reading colour are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void ShadowMap::Prepare(int size) {
  if (still_.fbo && (!GlContext::IsLive(generation_) || size != size_)) Release();
  if (!still_.fbo) {
    generation_ = GlContext::Generation();
    size_ = size;
    Create(still_);
    Create(live_);
  }
  liveThisFrame_ = false;
}

void ShadowMap::Fit(const glm::vec3& lightDir, const Bounds& bounds) {
  glm::vec3 dir = glm::normalize(lightDir);
  glm::vec3 centre = bounds.Center();
  float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1.0f);
  // A light within about 8 degrees of vertical is nearly parallel to the y axis, which would leave
  // lookAt without a usable side vector, so z serves as up.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the centre to texel steps in light space.
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  // The box is 2 * radius wide: a radius of 10 over 2048 texels gives steps of about 0.0098 units.
  // The floor of 256 also avoids a division by zero before Prepare has set a size.
  float texel = 2.0f * radius / std::max(size_, 256);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius, c.z + radius);
  viewProj_ = proj * view;
}

bool ShadowMap::BeginStillPass(uint64_t stillVersion) {
  if (stillValid_ && stillVersion == stillVersion_ && viewProj_ == stillViewProj_) return false;
  stillValid_ = true;
  stillVersion_ = stillVersion;
  stillViewProj_ = viewProj_;
  stillRedraws_++;
  glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so with the mask off the old depth would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

void ShadowMap::BeginMovingPass() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.fbo);
  // A depth blit needs matching formats and GL_NEAREST; Create gives both layers the same format
  // and size.
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  liveThisFrame_ = true;
}

void ShadowMap::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, liveThisFrame_ ? live_.texture : still_.texture);
}

}  // namespace kr
