// Settings: the shipped file, overriding layers, and files with bad fields or bad JSON.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/app/CommandLine.h"
#include "platform/app/Settings.h"

using namespace kr;

namespace {

// Every test works in a folder of its own, made empty in SetUp and deleted in TearDown, so files
// written by one test can't be read by another.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, which keeps tests of this fixture apart when they run
    // at the same time.
    dir_ = std::filesystem::temp_directory_path() /
           ("kestrune-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was stopped midway leaves its folder behind. Clearing it first matters most for
    // tests that rely on a file being absent.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path p = dir_ / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is returned. Writing the same name again replaces the old content.
    std::ofstream(p) << text;
    return p;
  }
  // Looks for the text anywhere in each message, so a test can give only the part it cares about.
  // An empty list gives false.
  static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(SettingsTest, TheShippedFileIsCleanAndAgreesWithTheBuiltInDefaults) {
  Settings fromFile;
  // Start from values the file must overwrite, so a field the file forgets shows up.
  fromFile.window.width = 1;
  fromFile.adverts.isTest = false;
  fromFile.adverts.network.fill = 0.25;
  fromFile.links.storePage.clear();
  fromFile.adverts.testUnits.androidReward.clear();
  // The true marks the file as required: if it were missing, that would be reported as a problem
  // and not passed over.
  std::vector<std::string> problems = fromFile.ApplyFile(Settings::DefaultsFile(), true);
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  Settings builtIn;
  EXPECT_EQ(fromFile.window.width, 1280);
  EXPECT_EQ(fromFile.window.height, 720);
  EXPECT_EQ(fromFile.adverts.isTest, builtIn.adverts.isTest);
  const AdvertNetworkSettings& a = fromFile.adverts.network;
  const AdvertNetworkSettings& b = builtIn.adverts.network;
  // Only the first entry names std::pair. It fixes the element type, and the plain braces after it
  // are converted to that type.
  for (auto [x, y] : {std::pair{a.fill, b.fill}, {a.loadSeconds, b.loadSeconds}, {a.loadFailure, b.loadFailure},
                      {a.noAnswer, b.noAnswer}, {a.loadTimeoutSeconds, b.loadTimeoutSeconds},
                      {a.showFailure, b.showFailure}, {a.countdownSeconds, b.countdownSeconds},
                      {a.rewardSeconds, b.rewardSeconds}, {a.rewardAmount, b.rewardAmount},
                      {a.closeEarly, b.closeEarly}, {a.closeAfterSeconds, b.closeAfterSeconds}})
    EXPECT_EQ(x, y);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(fromFile.links.storePage, builtIn.links.storePage);
  EXPECT_EQ(fromFile.adverts.testUnits.androidReward, builtIn.adverts.testUnits.androidReward);
  // For these two pages the test asks only that the shipped file supplies something; they are not
  // compared with the built-in values.
  EXPECT_FALSE(fromFile.links.introductionPage.empty());
  EXPECT_FALSE(fromFile.links.policyPage.empty());
}

// Three layers are stacked: defaults, user file, then command line. Width goes 800, 1024, 320 as
// each one sets it, while height stays 600 through the user file, which doesn't mention it, and
// becomes 200 from the options. The fill of 0 must count as a value that was set, not as a field
// left out.
TEST_F(SettingsTest, ALaterFileOverridesOnlyWhatItSetsAndFlagsOverrideFiles) {
  auto defaults = Write("defaults.json", R"({"window": {"width": 800, "height": 600}, "links": {"storePage": "s"}})");
  auto user = Write("user.json", R"({"window": {"width": 1024}, "adverts": {"network": {"fill": 0}}, "debug": {"enabled": false}})");
  Settings s = Settings::Load(defaults, user);
  EXPECT_EQ(s.window.width, 1024);
  EXPECT_EQ(s.window.height, 600);
  EXPECT_EQ(s.links.storePage, "s");
  EXPECT_EQ(s.adverts.network.fill, 0.0);

  AppOptions o;
  o.width = 320;
  o.height = 200;
  o.fullscreen = true;
  // Checked before the options are applied, to show that the file's false was in force and that
  // the flag then overrides it.
  EXPECT_FALSE(s.debug.enabled);
  o.debug = true;
  s.ApplyOptions(o);
  EXPECT_EQ(s.window.width, 320);
  EXPECT_EQ(s.window.height, 200);
  EXPECT_TRUE(s.window.fullscreen);
  EXPECT_TRUE(s.debug.enabled) << "--debug turns debug mode on whatever the files say";
}

// The file mixes wrong types, values out of range, an unknown key and two good fields. Each bad
// field is reported and skipped by itself, so the good ones beside it still take effect.
TEST_F(SettingsTest, ABadFieldNamesTheFileAndFieldAndKeepsTheEarlierValue) {
  auto file = Write("bad.json", R"({
    "window": {"width": "wide", "height": 0, "fullscreen": 1},
    "adverts": {"network": {"fill": 1.5, "loadSeconds": 2}, "units": 7},
    "links": {"storePage": 3, "policyPage": "p"},
    "debug": {"enabled": "yes"},
    "windw": {}
  })");
  Settings s;
  std::vector<std::string> problems = s.ApplyFile(file, false);
  std::string f = file.string() + ": ";
  EXPECT_TRUE(Mentions(problems, f + "window.width: expected a whole number, got \"wide\" (keeping 1280)"));
  EXPECT_TRUE(Mentions(problems, f + "window.height: expected 1 to 16384, got 0"));
  EXPECT_TRUE(Mentions(problems, f + "window.fullscreen: expected true or false, got 1"));
  EXPECT_TRUE(Mentions(problems, f + "adverts.network.fill: expected 0 to 1, got 1.5"));
  EXPECT_TRUE(Mentions(problems, f + "adverts.units: expected an object, got 7"));
  EXPECT_TRUE(Mentions(problems, f + "links.storePage: expected a string, got 3"));
  EXPECT_TRUE(Mentions(problems, f + "unknown field windw"));
  EXPECT_TRUE(Mentions(problems, f + "debug.enabled: expected true or false, got \"yes\" (keeping false)"));
  // The exact count rules out extra messages: seven bad fields and one unknown name make 8, with
  // nothing said about loadSeconds or policyPage.
  EXPECT_EQ(problems.size(), 8u);
  // The good fields of the same file still apply; the bad ones keep their defaults.
  EXPECT_EQ(s.adverts.network.loadSeconds, 2.0);
  EXPECT_EQ(s.links.policyPage, "p");
  Settings defaults;
  EXPECT_EQ(s.window.width, defaults.window.width);
  EXPECT_EQ(s.adverts.network.fill, defaults.adverts.network.fill);
  // Here the whole units object was replaced by a number, so the fields inside it must keep their
  // defaults too.
  EXPECT_EQ(s.adverts.units.androidBanner, defaults.adverts.units.androidBanner);
}

// Each row breaks a single field and must cause exactly one message. The lower limits differ:
// loadSeconds may be 0, but loadTimeoutSeconds must be at least 0.1, so 0 is refused there.
TEST_F(SettingsTest, BadAdvertNetworkBehaviourIsNamedAndFallsBackToTheDefault) {
  struct Case {
    const char* json;  // inside "network"
    const char* says;
  } cases[] = {
      {R"("fill": 1.2)", "adverts.network.fill: expected 0 to 1, got 1.2 (keeping 1.0)"},
      {R"("showFailure": -0.5)", "adverts.network.showFailure: expected 0 to 1, got -0.5"},
      {R"("closeEarly": 2)", "adverts.network.closeEarly: expected 0 to 1, got 2"},
      {R"("noAnswer": "often")", "adverts.network.noAnswer: expected a number"},
      {R"("loadSeconds": -1)", "adverts.network.loadSeconds: expected 0 to 3600, got -1 (keeping 0.5)"},
      {R"("loadTimeoutSeconds": 0)", "adverts.network.loadTimeoutSeconds: expected 0.1 to 3600, got 0"},
      {R"("latency": 1)", "unknown field adverts.network.latency"},
  };
  for (const Case& c : cases) {
    // The row's text goes inside the innermost object and the three braces close network, adverts
    // and the root. The first row becomes {"adverts": {"network": {"fill": 1.2}}}.
    auto file = Write("net.json", std::string(R"({"adverts": {"network": {)") + c.json + "}}}");
    Settings s;
    std::vector<std::string> problems = s.ApplyFile(file, false);
    // This has to stop the test on a mismatch, because problems[0] is read next and would not
    // exist in an empty list.
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_NE(problems[0].find(file.string() + ": " + c.says), std::string::npos) << problems[0];
    Settings defaults;
    EXPECT_EQ(s.adverts.network.fill, defaults.adverts.network.fill);
    EXPECT_EQ(s.adverts.network.loadSeconds, defaults.adverts.network.loadSeconds);
    EXPECT_EQ(s.adverts.network.loadTimeoutSeconds, defaults.adverts.network.loadTimeoutSeconds);
  }
}

// The comma before the closing brace makes the text invalid. The width of 640 stands complete
// before that point, but it must not be applied, so the default 1280 remains.
TEST_F(SettingsTest, AFileThatIsNotJsonIsIgnoredWhole) {
  auto file = Write("broken.json", "{\"window\": {\"width\": 640,}\n");
  Settings s;
  std::vector<std::string> problems = s.ApplyFile(file, false);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(file.string() + ": not valid JSON"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("line 1"), std::string::npos) << problems[0];
  EXPECT_EQ(s.window.width, 1280);

  // An array is valid JSON, so it passes the parser and is refused for its type with a different
  // message.
  EXPECT_TRUE(Mentions(s.ApplyFile(Write("array.json", "[1, 2]"), false), "expected a JSON object"));
}

TEST_F(SettingsTest, OnlyARequiredFileMayBeMissing) {
  Settings s;
  EXPECT_TRUE(s.ApplyFile(dir_ / "absent.json", false).empty());
  std::vector<std::string> problems = s.ApplyFile(dir_ / "absent.json", true);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("absent.json: cannot read"), std::string::npos);
}

// 1e400 is too large for a double, whose limit is about 1.8e308, so the whole file is refused. The
// long row of nines doesn't fit in 64 bits and no longer counts as a whole number.
// 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value: it is whole, and only the
// range check stops it. Narrowed to a signed int first, it would turn into -1.
TEST_F(SettingsTest, NumbersPastWhatJsonReadersHoldAndOddFilesAreReportedAndTheDefaultsKept) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"window": {"width": 1e400}})", "not valid JSON"},
      {R"({"window": {"width": -1e400}})", "not valid JSON"},
      {R"({"adverts": {"network": {"fill": 1e400}}})", "not valid JSON"},
      {R"({"window": {"width": 99999999999999999999999}})", "window.width: expected a whole number"},
      {R"({"window": {"width": 18446744073709551615}})", "window.width: expected 1 to 16384"},
  };
  for (auto& [text, problem] : cases) {
    auto file = Write("user.json", text);
    Settings s;
    std::vector<std::string> problems;
    EXPECT_NO_THROW(problems = s.ApplyFile(file, false)) << text;
    EXPECT_TRUE(Mentions(problems, file.string() + ": ")) << text;
    EXPECT_TRUE(Mentions(problems, problem)) << text << "\n  wanted: " << problem;
    EXPECT_EQ(s.window.width, Settings().window.width) << text;
    EXPECT_EQ(s.adverts.network.fill, Settings().adverts.network.fill) << text;
    // The same file is tried again through Load, on top of the shipped defaults, since that path
    // must not throw either.
    Settings loaded;
    EXPECT_NO_THROW(loaded = Settings::Load(Settings::DefaultsFile(), file)) << text;
    EXPECT_EQ(loaded.window.width, 1280) << text;
  }
  // Not a file that can be read: a folder reads as nothing, a FIFO would block the start.
  std::filesystem::create_directories(dir_ / "folder.json");
  EXPECT_TRUE(Mentions(Settings().ApplyFile(dir_ / "folder.json", false), "is not a regular file"));
  // If the FIFO could not be made, the next check would be looking at a missing optional file,
  // which gives no message, so the test stops here.
  ASSERT_EQ(mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);
  // Opening a FIFO for reading waits until something opens it for writing, so the kind of file has
  // to be checked before it is opened.
  EXPECT_TRUE(Mentions(Settings().ApplyFile(dir_ / "fifo.json", false), "is not a regular file"));
}
