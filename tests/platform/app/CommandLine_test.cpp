// Reading the command line: every flag, both value forms, and each kind of mistake.
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace kr;

namespace {
// Hands argument lists straight to the parser, in process, and checks either the filled options or
// the error text. The wrapper resets both outputs before the call, so values from an earlier list
// cannot show through when a test reuses its variables. The lists hold no program name; they start
// with the first real argument. Wrong lists are paired with a part of the message they must
// produce.
bool Parse(std::vector<std::string> args, AppOptions& o, std::string& error) {
  o = AppOptions{};
  error.clear();
  return CommandLine::Parse(args, o, error);
}
}  // namespace

TEST(CommandLine, ReadsEveryFlag) {
  AppOptions o;
  std::string error;
  // 4294967295 is the largest 32-bit unsigned number, and the table of mistakes below refuses
  // 4294967296, so the two rows together fix the upper end of the seed.
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "/tmp/d", "--assets", "/opt/k", "--script", "a.scn", "--seed", "4294967295", "--render",
                     "--size", "640x360", "--scene", "Title"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.render);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.assetDir, std::filesystem::path("/opt/k"));
  EXPECT_EQ(o.script, std::filesystem::path("a.scn"));
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 360);
  EXPECT_EQ(o.scene, "Title");
  EXPECT_FALSE(o.help);

  // The same flags with their value after `=`. 1x1 is the smallest size possible, since a side of
  // 0 is refused.
  ASSERT_TRUE(Parse({"--seed=7", "--size=1x1", "--golf=Hole1_1", "--fullscreen", "--verbose", "--debug"}, o, error)) << error;
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.width, 1);
  EXPECT_EQ(o.golfScene, "Hole1_1");
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.debug);

  // --frames stands alone with --headless because it is refused next to a script.
  ASSERT_TRUE(Parse({"--headless", "--frames", "120"}, o, error)) << error;
  EXPECT_EQ(o.frames, 120);

  // --measure needs a list of its own too, as it goes with neither --headless nor --golf.
  ASSERT_TRUE(Parse({"--scene", "Hole1_1", "--measure", "10"}, o, error)) << error;
  EXPECT_EQ(o.measureSeconds, 10);

  // No arguments at all is a valid start. The seed then tests false, so a run without one can be
  // told from a seeded run.
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.verbose);
  EXPECT_FALSE(o.debug);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
  AppOptions o;
  std::string error;
  // Without --help this list would be refused, because --script needs --headless; help therefore
  // has to win over that check as well.
  ASSERT_TRUE(Parse({"--script", "x", "--help"}, o, error));
  EXPECT_TRUE(o.help);
  ASSERT_TRUE(Parse({"-h"}, o, error));
  EXPECT_TRUE(o.help);
}

TEST(CommandLine, NamesTheArgumentThatIsWrong) {
  // `--seed=` counts as a missing value, just like `--seed` at the end. In `--seed -1` the second
  // word is taken as the value and refused as a number, not reported as an unknown flag.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"headless"}, "unknown argument 'headless'"},
      {{"--headless", "--seed"}, "--seed needs a value"},
      {{"--headless", "--seed="}, "--seed needs a value"},
      {{"--headless", "--seed", "-1"}, "--seed takes a whole number"},
      {{"--headless", "--seed", "4294967296"}, "--seed takes a whole number"},
      {{"--headless", "--seed", "12x"}, "not '12x'"},
      {{"--headless", "--size", "1280"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--size", "0x720"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--size", "1280x720x3"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--size", "99999x10"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script", "a.scn"}, "--script needs --headless"},
      {{"--render"}, "--render needs --headless"},
      {{"--headless", "--script", "a.scn", "--frames", "3"}, "--frames is for a headless run without a script"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--measure", "0"}, "--measure takes a number of seconds from 1 to 3600"},
      {{"--measure", "ten"}, "not 'ten'"},
      {{"--headless", "--measure", "5"}, "--measure times the window's frames"},
      {{"--golf", "Hole1_1", "--measure", "5"}, "cannot go with --headless or --golf"},
  };
  // args[0] labels a failure, so a row needs at least one argument.
  for (auto& [args, message] : cases) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    // The row's text may be any part of the message, so wording around it can change freely.
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLine, UsageListsEveryFlag) {
  std::string usage = CommandLine::Usage();
  // The list is kept by hand: a flag added to the parser is not checked here until it is added
  // too.
  for (const char* flag : {"--headless", "--data-dir", "--assets", "--script", "--seed", "--render", "--size", "--scene",
                           "--frames", "--fullscreen", "--golf", "--measure", "--debug", "--verbose", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}
