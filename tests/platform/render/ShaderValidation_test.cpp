// Every shader variant the renderer compiles passes the offline GLSL ES 3.00 validator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/ShaderSources.h"

using namespace kr;

namespace {

// Composes both stages of each shader variant, writes them to a temporary directory named after
// the process id, and runs the external glslangValidator on each file. The exit code decides the
// result and the captured log explains a failure. The test is skipped if the tool is not found.
TEST(Shaders, EveryVariantValidatesAsGlslEs300) {
  if (std::system("command -v glslangValidator > /dev/null 2>&1") != 0) GTEST_SKIP() << "glslangValidator missing";
  auto dir = std::filesystem::temp_directory_path() / ("kr_shaders_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int checked = 0;
  for (const ShaderProgramSource* p : ShaderSources::All()) {
    for (size_t v = 0; v < p->variants.size(); ++v) {
      for (int stage = 0; stage < 2; ++stage) {
        // The validator takes the shader stage from the file extension.
        auto file = dir / (p->name + std::to_string(v) + (stage == 0 ? ".vert" : ".frag"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the validator reads it.
        std::ofstream(file) << ShaderSources::Compose(stage == 0 ? p->vertex : p->fragment, p->variants[v]);
        auto log = dir / "log.txt";
        std::string cmd = "glslangValidator " + file.string() + " > " + log.string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        std::stringstream out;
        out << std::ifstream(log).rdbuf();
        EXPECT_EQ(rc, 0) << file.filename() << ":\n" << out.str();
        checked++;
      }
    }
  }
  std::filesystem::remove_all(dir);
  // Without this, an empty shader list would pass.
  EXPECT_GT(checked, 0);
}

TEST(Shaders, ComposePutsTheVersionFirstAndDefinesBeforeTheBody) {
  std::string s = ShaderSources::Compose("void main() {}\n", "#define A 1");
  // Searching backwards from position 0 can match only at the very start, where GLSL ES requires
  // the version line.
  EXPECT_EQ(s.rfind("#version 300 es\n#define A 1\n", 0), 0u);
  EXPECT_NE(s.find("void main"), std::string::npos);
}

}  // namespace
