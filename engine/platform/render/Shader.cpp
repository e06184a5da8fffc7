/*
 * Builds GL programs from source text and sets their uniforms by name. Build puts the defines into
 * both stages and hands them to Create, which compiles, links and returns an owned program or
 * null. Each program remembers the context generation it was made in, so its destructor can tell
 * whether the id still means anything. Set writes to whichever program is current, so Use must
 * come first.
 */
#include "platform/render/Shader.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlContext.h"
#include "platform/render/ShaderSources.h"

namespace kr {

namespace {
// Shared by all shaders: Create raises it once both stages compile and ReleaseCompiler lowers it,
// so a release with nothing new built returns at once.
bool builtSinceRelease = false;

GLuint CompileStage(GLenum stage, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetShaderInfoLog(s, sizeof(log), nullptr, log);
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

std::unique_ptr<Shader> Shader::Create(const std::string& vertexSource, const std::string& fragmentSource,
                                       std::string* error) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return nullptr;
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    // The vertex stage already exists by now and nothing else owns it.
    glDeleteShader(vs);
    return nullptr;
  }
  builtSinceRelease = true;
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Detached, the stages' compiled forms are freed now rather than kept with the program.
  glDetachShader(p, vs);
  glDetachShader(p, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<Shader> shader(new Shader());
  shader->program_ = p;
  shader->generation_ = GlContext::Generation();
  return shader;
}

std::unique_ptr<Shader> Shader::Build(const ShaderProgramSource& src, const std::string& defines) {
  std::string error;
  auto s = Create(ShaderSources::Compose(src.vertex, defines), ShaderSources::Compose(src.fragment, defines), &error);
  if (!s) Log::Error("shader " + src.name + " failed: " + error);
  return s;
}

void Shader::ReleaseCompiler() {
  if (!builtSinceRelease) return;
  builtSinceRelease = false;
  glReleaseShaderCompiler();
}

Shader::~Shader() {
  // After a context is lost, the same number may name another object in the new one, so a stale id
  // is left alone.
  if (program_ && GlContext::IsLive(generation_)) glDeleteProgram(program_);
}

void Shader::Use() const { glUseProgram(program_); }

int Shader::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  // A name the program lacks gives -1, which is cached too; GL ignores writes to -1, so setting a
  // uniform that a variant compiled out does nothing.
  locations_.emplace(name, loc);
  return loc;
}

void Shader::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void Shader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void Shader::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::mat3& v) {
  // Not transposed, as glm stores matrices column by column, the way GL reads them.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void Shader::Set(const char* name, const glm::mat4& v) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace kr
