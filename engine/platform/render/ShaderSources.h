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
  // The lit program's variants: shading x surface pattern x unlit. Shading 0 lights per vertex; 1 per
  // pixel; 2 adds shadows of one hardware-filtered tap; 3 shadows of a 2x2 grid of such taps.
  static constexpr int kLitShadings = 4;
  static constexpr int kLitPatterns = 5;
  static int LitVariant(int shading, int pattern, bool unlit);
  static const ShaderProgramSource& Lit();
  // The UI program's variants: what it reads (0 plain colour, 1 glyph coverage, 2 an image) x whether it
  // cuts the quad to a shape's edge.
  static constexpr int kUiTextures = 3;
  static int UiVariant(int texture, bool shaped);
  static const ShaderProgramSource& ShadowDepth();
  static const ShaderProgramSource& WorldQuads();
  static const ShaderProgramSource& Decal();
  static const ShaderProgramSource& Ui();
  static const ShaderProgramSource& Sky();
  static const ShaderProgramSource& EdgeSmooth();
  static const ShaderProgramSource& Picture();
  static std::vector<const ShaderProgramSource*> All();

  // The version line, then the defines, then the body.
  static std::string Compose(const char* body, const std::string& defines);
};

}  // namespace kr
