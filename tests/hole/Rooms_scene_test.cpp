// Each room of the courses can be holed within par + 1 from the tee by the golfer, with nothing but the
// pull stick and the slider; `kestrune --golf` says so in its last line; `--scene` starts a hole as chosen.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "hole/golf/Golfer.h"
#include "platform/core/SceneManager.h"
#include "support/GolferWorkers.h"
#include "support/ShippedHoles.h"

namespace {

class RoomPlay : public ::testing::TestWithParam<const char*> {};

std::string RunCommand(const std::string& command, int& exitCode) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out += buf.data();
  int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  size_t at = t.rfind('\n');
  return at == std::string::npos ? t : t.substr(at + 1);
}

}  // namespace

TEST_P(RoomPlay, TheGolferHolesOutWithinParPlusOne) {
  const std::string scene = GetParam();
  if (!kr::SceneManager::Get().HasScene(scene)) GTEST_SKIP() << "assets/rooms/" << scene << ".json is not there";
  std::ostringstream log;
  Golfer::Options options;
  options.workers = kr::test::kGolferWorkers;
  Golfer::Round round = Golfer::Play(scene, options, log);
  std::cout << log.str();
  ASSERT_TRUE(round.error.empty()) << round.error;
  EXPECT_TRUE(round.holed) << scene;
  EXPECT_LE(round.strokes, round.par + 1) << scene;
  EXPECT_EQ(static_cast<int>(round.plans.size()), round.strokes) << "one plan per stroke, no penalty strokes";
}

INSTANTIATE_TEST_SUITE_P(Shipped, RoomPlay, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

TEST(GolfCommand, PrintsAStrokeLineEachAndTheVerdictLast) {
  const std::string scene = "Hole1_1";
  if (!kr::SceneManager::Get().HasScene(scene)) GTEST_SKIP() << "assets/rooms/" << scene << ".json is not there";
  std::string dir = std::filesystem::temp_directory_path() / "kestrune-golf-test";
  std::filesystem::remove_all(dir);
  int code = -1;
  std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --golf " + scene, code);
  std::string last = LastLine(out);
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(last.rfind("holed " + scene + " in ", 0), 0u) << last;
  EXPECT_NE(last.find(" strokes (par "), std::string::npos) << last;
  EXPECT_NE(out.find("stroke 1: "), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

TEST(GolfCommand, AnUnknownSceneIsNamedAndFails) {
  std::string dir = std::filesystem::temp_directory_path() / "kestrune-golf-test-bad";
  int code = -1;
  std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --golf Hole7_3 2>&1", code);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("Hole7_3"), std::string::npos) << out;
  EXPECT_EQ(LastLine(out), "not holed Hole7_3 after 0 strokes (par 0)");
  std::filesystem::remove_all(dir);
}

TEST(SceneOption, StartsAFreePlayOfTheHoleItNamesWithItsTablesPar) {
  const std::string dir = std::filesystem::temp_directory_path() / "kestrune-scene-option-test";
  const std::string script = dir + "/par.scn";
  std::filesystem::create_directories(dir);
  {
    std::ofstream(script) << "wait 0.5\nget GameController.parSetPoint\nget GlobalDatas.select_hole_number\n";
  }
  struct Case {
    const char* scene;
    const char* par;
    const char* hole;
  } cases[] = {{"Hole1_5", "4", "5"}, {"Hole2_2", "4", "2"}, {"Hole1_1", "3", "1"}};
  for (const Case& c : cases) {
    if (!kr::SceneManager::Get().HasScene(c.scene)) continue;
    int code = -1;
    std::string out = RunCommand(std::string(KR_BINARY) + " --headless --data-dir " + dir + " --scene " + c.scene +
                                     " --script " + script + " 2>&1",
                                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(std::string("GameController.parSetPoint = ") + c.par), std::string::npos) << c.scene << "\n" << out;
    EXPECT_NE(out.find(std::string("GlobalDatas.select_hole_number = ") + c.hole), std::string::npos) << out;
  }
  std::filesystem::remove_all(dir);
}
