// The assets are found beside the executable (installed or in the build tree) unless a flag or the
// environment says where, and a wrong choice is named rather than quietly replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "platform/core/AssetFolder.h"

namespace {

namespace fs = std::filesystem;
using kr::AssetFolder;

// Runs AssetFolder::Resolve against small directory trees made under the temp directory. A folder
// counts as assets when it holds the marker file, which MakeAssets writes; it returns the folder's
// canonical path, so results compare equal even where the temp directory is reached through a
// symlink. Resolve is handed the flag, the variable's value and the executable's directory as
// arguments, so no test touches the real environment.
class AssetSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's trees.
    root = fs::temp_directory_path() / ("kestrune-assets-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; a stray marker would change
    // the search.
    fs::remove_all(root);
    fs::create_directories(root / "prefix/bin");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path MakeAssets(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / AssetFolder::kMarker) << "{}";
    return fs::weakly_canonical(dir);
  }
  fs::path root;
};

}  // namespace

TEST_F(AssetSearch, TheExecutablesSurroundingsAreSearchedInstalledFirst) {
  fs::path bin = root / "prefix/bin";
  std::string error;
  // No assets exist yet, so the result is an empty path and the error tells where it looked.
  EXPECT_TRUE(AssetFolder::Resolve(std::nullopt, nullptr, bin, error).empty());
  EXPECT_NE(error.find((root / "prefix/share/kestrune").string()), std::string::npos) << error;
  EXPECT_NE(error.find("--assets"), std::string::npos) << "the message says how to choose: " << error;

  fs::path beside = MakeAssets(bin / "assets");
  EXPECT_EQ(AssetFolder::Resolve(std::nullopt, nullptr, bin, error), beside) << "the build tree's layout";
  // The folder beside the executable is still there, so this shows the order of the search and not
  // just that the installed place is found.
  fs::path installed = MakeAssets(root / "prefix/share/kestrune");
  EXPECT_EQ(AssetFolder::Resolve(std::nullopt, "", bin, error), installed) << "an empty variable counts as unset";
}

TEST_F(AssetSearch, AFlagOrTheEnvironmentWinsAndAWrongOneIsAnError) {
  fs::path bin = root / "prefix/bin";
  // A usable installed folder is present throughout, so a wrong flag or variable could fall back
  // to it. It must fail instead.
  MakeAssets(root / "prefix/share/kestrune");
  fs::path chosen = MakeAssets(root / "chosen");
  fs::path other = MakeAssets(root / "other");
  // The folder exists but has no marker, so existing alone is not enough.
  fs::path empty = root / "empty";
  fs::create_directories(empty);

  std::string error;
  EXPECT_EQ(AssetFolder::Resolve(chosen, other.c_str(), bin, error), chosen) << "the flag before the variable";
  EXPECT_EQ(AssetFolder::Resolve(std::nullopt, other.c_str(), bin, error), other);

  struct Case {
    std::optional<fs::path> flag;
    const char* environment;
    const char* named;
  } cases[] = {{empty, nullptr, "--assets"}, {std::nullopt, empty.c_str(), "$KESTRUNE_ASSETS"}};
  for (const Case& c : cases) {
    // Cleared so that the message of the case before can't satisfy the checks below.
    error.clear();
    EXPECT_TRUE(AssetFolder::Resolve(c.flag, c.environment, bin, error).empty()) << c.named;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find(empty.string()), std::string::npos) << error;
    EXPECT_NE(error.find(AssetFolder::kMarker), std::string::npos) << error;
  }
}
