// The renderer's GLSL ES 3.00 programs, kept in the binary; composed with their defines before compiling.
#pragma once
#include <string>
#include <vector>

namespace kr {

struct ShaderProgramSource {
  std::string name;
  const char* vertex;
  const char* fragment;
  // Each entry is one variant's define block ("" for none); every variant is validated offline.
  std::vector<std::string> variants;
};

class ShaderSources {
 public:
  static const ShaderProgramSource& Lit();
  static const ShaderProgramSource& ShadowDepth();
  static const ShaderProgramSource& WorldQuads();
  static const ShaderProgramSource& Decal();
  static const ShaderProgramSource& Ui();
  static const ShaderProgramSource& Sky();
  static std::vector<const ShaderProgramSource*> All();

  // The version line, then the defines, then the body.
  static std::string Compose(const char* body, const std::string& defines);
};

}  // namespace kr
