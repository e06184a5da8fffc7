// Registration is explicit: every block in the sources has been called by a list once main's
// registration ran, and the engine stays free of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"

namespace {

namespace fs = std::filesystem;

struct Found {
  std::string file;
  int line;
  std::string what;
};

// Every line of the C++ sources under `folder` that matches `pattern`, with the first group.
std::vector<Found> Scan(const fs::path& folder, const std::regex& pattern) {
  std::vector<Found> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, pattern)) found.push_back({entry.path().string(), n, m[1]});
    }
  }
  return found;
}

const fs::path kSources = fs::path(KR_SOURCE_DIR) / "src";
const fs::path kEngine = fs::path(KR_SOURCE_DIR) / "engine";

}  // namespace

TEST(Registration, EveryBlockInTheSourcesIsCalledByAList) {
  const std::regex block(R"(^KR_REGISTER\((\w+)\))");
  std::vector<Found> blocks = Scan(kSources, block);
  for (Found& b : Scan(kEngine, block)) blocks.push_back(std::move(b));
  std::set<std::string> tags;
  for (const Found& b : blocks) {
    tags.insert(b.what);
    EXPECT_TRUE(kr::RegistrationBlocks::HasRun(b.what))
        << b.file << ":" << b.line << ": KR_REGISTER(" << b.what
        << ") is called by none of the registration lists (platform/app/EngineRegistration.cpp, "
           "game/GameTypes.cpp, game/SceneList.cpp)";
  }
  // The scan sees the engine's blocks and the game's, so an empty result cannot pass for a clean one.
  EXPECT_TRUE(tags.count("Node") && tags.count("Rigidbody")) << "no engine blocks found under " << kEngine;
  EXPECT_TRUE(tags.count("GameController") && tags.count("HoleScene")) << "no game blocks found under " << kSources;
}

TEST(Registration, ListsRegisterTheClassesAndScenesTheGameStartsWith) {
  for (const char* cls : {"Node", "Rigidbody", "Canvas", "GameController", "Ball", "GlobalDatas"})
    EXPECT_NE(kr::Registry::Get().FindClass(cls), nullptr) << cls;
  for (const char* scene : {"Boot", "Title", "Hole1_1"}) EXPECT_TRUE(kr::SceneManager::Get().HasScene(scene)) << scene;
}

TEST(Registration, TheEngineIncludesNoGameHeader) {
  std::vector<Found> includes = Scan(kEngine / "platform", std::regex(R"re(^\s*#\s*include\s*"([^"]+)")re"));
  ASSERT_FALSE(includes.empty()) << "no includes found under " << kEngine / "platform";
  for (const Found& inc : includes) {
    bool engine = inc.what.rfind("platform/", 0) == 0;
    bool sibling = inc.what.find('/') == std::string::npos &&
                   fs::exists(fs::path(inc.file).parent_path() / inc.what);  // e.g. a file beside it
    EXPECT_TRUE(engine || sibling) << inc.file << ":" << inc.line << ": the engine includes \"" << inc.what
                                   << "\", which is not one of its own headers";
  }
}
