// Where data and settings live: the flag, then absolute XDG variables, then the home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/app/DataFolder.h"
#include "support/NoFileOverride.h"

using namespace kr;

namespace {

// Sets or clears environment variables for one test and puts them back after.
class EnvTest : public ::testing::Test {
 protected:
  // The old value is saved on the first change of a name only. A second Set in the same test would
  // otherwise save the test's own value, and TearDown would restore that one.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string. The text is
      // copied because a later setenv may invalidate the pointer from getenv.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // The last argument makes setenv replace a value that is already there.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  void TearDown() override {
    // Variables that did not exist before are removed again, not left behind as empty strings.
    // gtest calls this after a failed assertion too.
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(EnvTest, TheDataFolderComesFromTheFlagThenXdgThenHome) {
  // A fixed home makes the expected paths the same for whoever runs the test.
  Set("HOME", "/home/ann");
  struct Case {
    const char* xdg;
    std::optional<std::filesystem::path> flag;
    const char* expected;
  };
  // An empty or relative XDG value counts as unset, so the home folder is used. The flag is taken
  // as given: "here" stays relative and gets no "kestrune" at its end, unlike the other sources.
  const Case cases[] = {
      {nullptr, std::nullopt, "/home/ann/.local/share/kestrune"},
      {"/data", std::nullopt, "/data/kestrune"},
      {"", std::nullopt, "/home/ann/.local/share/kestrune"},
      {"relative/path", std::nullopt, "/home/ann/.local/share/kestrune"},
      {"/data", std::filesystem::path("here"), "here"},
  };
  for (const Case& c : cases) {
    // The loop changes the variable once per row, yet the value from before the test is what comes
    // back at the end.
    Set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Resolve(c.flag), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(EnvTest, TheConfigFolderComesFromXdgThenHome) {
  Set("HOME", "/home/ann");
  // The machine running the test may have this variable set, so it is cleared before the fallback
  // is checked.
  Set("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(DataFolder::ConfigFolder(), std::filesystem::path("/home/ann/.config/kestrune"));
  Set("XDG_CONFIG_HOME", "/etc/xdg-user");
  EXPECT_EQ(DataFolder::ConfigFolder(), std::filesystem::path("/etc/xdg-user/kestrune"));
  Set("XDG_CONFIG_HOME", "not/absolute");
  EXPECT_EQ(DataFolder::ConfigFolder(), std::filesystem::path("/home/ann/.config/kestrune"));
}

TEST(DataFolder, EnsureCreatesTheFolderOrSaysWhyItCannot) {
  std::filesystem::path base = std::filesystem::temp_directory_path() / "kestrune-datafolder-test";
  std::filesystem::remove_all(base);
  std::string error;
  // Neither `a` nor `b` exists yet, so missing parents have to be created as well.
  EXPECT_TRUE(DataFolder::Ensure(base / "a" / "b", error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "b"));
  // A regular file now stands where the folder should be, which Ensure must refuse.
  std::ofstream(base / "file") << "x";
  EXPECT_FALSE(DataFolder::Ensure(base / "file", error));
  EXPECT_NE(error.find("cannot use the data folder " + (base / "file").string()), std::string::npos) << error;
  std::filesystem::remove_all(base);
}

TEST(DataFolder, AFolderThatMayNotBeCreatedGivesTheRealReason) {
  std::filesystem::path base = std::filesystem::temp_directory_path() / "kestrune-datafolder-denied";
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  // Without the write right the folder can still be searched, but nothing can be created in it.
  std::filesystem::permissions(base, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error;
  bool ok;
  {
    // The guard lives in a block of its own, so it covers the Ensure call and is gone before the
    // clean-up. Root could otherwise create the folder despite the missing right.
    kr::test::NoFileOverride obeyPermissions;
    ok = DataFolder::Ensure(base / "kestrune", error);
  }
  // The write right is given back before the checks, so that the clean-up at the end works even if
  // something was created inside.
  std::filesystem::permissions(base, std::filesystem::perms::owner_all);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("cannot use the data folder " + (base / "kestrune").string()), std::string::npos) << error;
  EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
  // The message must give the denied creation as its reason, not a later look at the folder that
  // is missing because of it.
  EXPECT_EQ(error.find("No such file"), std::string::npos) << error;
  std::filesystem::remove_all(base);
}
