// A program built the first time it is asked for, so a scene compiles only what it draws; a build that
// fails is logged once and not tried again every frame.
#pragma once
#include <memory>
#include <string>

#include "platform/render/Shader.h"

namespace kr {

struct ShaderProgramSource;

class LazyShader {
 public:
  LazyShader() = default;
  LazyShader(const ShaderProgramSource& source, std::string defines = "")
      : source_(&source), defines_(std::move(defines)) {}
  // Null if the build failed.
  Shader* Get();

 private:
  const ShaderProgramSource* source_ = nullptr;
  std::string defines_;
  std::unique_ptr<Shader> shader_;
  bool failed_ = false;
};

}  // namespace kr
