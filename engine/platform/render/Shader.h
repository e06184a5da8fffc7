// A linked GLSL ES program with cached uniform locations.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace kr {

struct ShaderProgramSource;

class Shader {
 public:
  // Compiles and links; returns null with the compiler's log in `error` on failure.
  static std::unique_ptr<Shader> Create(const std::string& vertexSource, const std::string& fragmentSource,
                                        std::string* error = nullptr);
  // One variant of a program of the renderer; logs the compiler's complaint and returns null on failure.
  static std::unique_ptr<Shader> Build(const ShaderProgramSource& source, const std::string& defines);
  // Frees what the compiler keeps between builds (several MB of built-in functions), if a program was
  // built since the last call: once a frame's programs are built, until the next one needs them again.
  static void ReleaseCompiler();
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void Use() const;
  uint32_t Id() const { return program_; }
  int Location(const char* name);

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat3& v);
  void Set(const char* name, const glm::mat4& v);

 private:
  Shader() = default;
  uint32_t program_ = 0;
  uint64_t generation_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace kr
