/*
 * Builds the program on first request, then returns that one, or null without a source.
 */
#include "platform/render/LazyShader.h"

#include "platform/render/ShaderSources.h"

namespace kr {

Shader* LazyShader::Get() {
  if (!shader_ && !failed_ && source_) failed_ = !(shader_ = Shader::Build(*source_, defines_));
  return shader_.get();
}

}  // namespace kr
