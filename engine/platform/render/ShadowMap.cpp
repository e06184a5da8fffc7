#include "platform/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/GlContext.h"

namespace kr {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  if (fbo_ && GlContext::IsLive(generation_)) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &texture_);
  }
  fbo_ = texture_ = 0;
  size_ = 0;
}

void ShadowMap::Fit(const glm::vec3& lightDir, const Bounds& bounds) {
  glm::vec3 dir = glm::normalize(lightDir);
  glm::vec3 centre = bounds.Center();
  float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1.0f);
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the centre to texel steps in light space.
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  float texel = 2.0f * radius / std::max(size_, 256);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius, c.z + radius);
  viewProj_ = proj * view;
}

void ShadowMap::BeginPass(int size) {
  if (fbo_ && (!GlContext::IsLive(generation_) || size != size_)) Release();
  if (!fbo_) {
    generation_ = GlContext::Generation();
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace kr
