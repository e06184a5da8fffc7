// The golfer finds its way round a hole with nothing but the sticks and the slider, and the same inputs
// always give the same ball path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hole/golf/Golfer.h"
#include "hole/golf/HoleDriver.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "scenes/HoleScene.h"
#include "support/GolferWorkers.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A test room under a hole scene name of a course that does not exist, so its own par counts.
void RegisterTestHole(const std::string& scene, const std::string& file) {
  std::string text = ReadFile(std::string(KR_TEST_DIR) + "/hole/rooms/" + file);
  ASSERT_FALSE(text.empty()) << file;
  kr::SceneManager::Get().RegisterScene(scene, [text, file](kr::Scene& s) {
    std::string error;
    ASSERT_TRUE(HoleScene::BuildFromText(s, text, file, error)) << error;
  });
}

}  // namespace

TEST(Golfer, HolesTheTestLivingRoomWithinParPlusOneWithoutWritingTheStore) {
  RegisterTestHole("Hole9_1", "LivingRoom.json");
  // A player's store is open, as in the game: the round's many trials must not write it.
  std::string pattern = (std::filesystem::temp_directory_path() / "kr-golfer-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern, file = dir / kr::PrefStore::kFileName;
  ASSERT_EQ(kr::Prefs::Open(dir), kr::PrefStore::OpenResult::Opened);
  ASSERT_TRUE(kr::Prefs::SetInt("Coin", 7));
  const std::string before = ReadFile(file.string()) + "|" + ReadFile(file.string() + "-wal");

  std::ostringstream log;
  Golfer::Options options;
  options.workers = kr::test::kGolferWorkers;
  Golfer::Round round = Golfer::Play("Hole9_1", options, log);
  std::cout << log.str();
  EXPECT_EQ(ReadFile(file.string()) + "|" + ReadFile(file.string() + "-wal"), before)
      << "the golfer's trials wrote the player's store";
  EXPECT_EQ(kr::Prefs::GetInt("Coin"), 7);
  kr::Prefs::Close();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(round.error.empty()) << round.error;
  EXPECT_TRUE(round.holed);
  EXPECT_LE(round.strokes, round.par + 1);
}

TEST(Golfer, FindsTheWayRoundAWallWithinParPlusOne) {
  RegisterTestHole("Hole9_2", "Dogleg.json");
  std::ostringstream log;
  Golfer::Options options;
  options.workers = kr::test::kGolferWorkers;
  Golfer::Round round = Golfer::Play("Hole9_2", options, log);
  std::cout << log.str();
  ASSERT_TRUE(round.error.empty()) << round.error;
  EXPECT_TRUE(round.holed);
  EXPECT_LE(round.strokes, round.par + 1);
}

TEST(Golfer, TheSameInputsGiveTheSameBallPath) {
  RegisterTestHole("Hole9_2", "Dogleg.json");
  // Round the partition: a turn, a full pull at a steep angle, then a low chip.
  const float plans[][3] = {{52, 40, 1.0f}, {-88, 20, 0.75f}, {10, 60, 0.4f}};
  std::vector<std::vector<kr::Vec3>> runs;
  for (int run = 0; run < 2; ++run) {
    std::string error;
    ASSERT_TRUE(HoleDriver::Load("Hole9_2", 7, error)) << error;
    std::vector<kr::Vec3> path;
    for (const auto& p : plans) {
      ASSERT_TRUE(HoleDriver::WaitReady());
      ShotOutcome o = HoleDriver::Play(HoleDriver::PlanFor(p[0], p[1], p[2]), &path);
      ASSERT_TRUE(o.fired);
      if (o.holed) break;
    }
    runs.push_back(path);
  }
  ASSERT_GT(runs[0].size(), 300u);
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i)
    ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i << " of the ball path";
  // And the path really travels: it is no ball lying still twice.
  EXPECT_GT(glm::distance(runs[0].front(), runs[0].back()), 50.0f);
}

TEST(Golfer, ItsRoundReplaysStrokeForStrokeFromAFreshLoad) {
  RegisterTestHole("Hole9_2", "Dogleg.json");
  std::ostringstream log;
  Golfer::Options options;
  options.workers = kr::test::kGolferWorkers;
  options.seed = 3;
  Golfer::Round round = Golfer::Play("Hole9_2", options, log);
  ASSERT_TRUE(round.error.empty()) << round.error;
  std::string error;
  std::vector<ShotOutcome> again = Golfer::Replay("Hole9_2", 3, round.plans, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(again.size(), round.outcomes.size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].position, round.outcomes[i].position) << "stroke " << i + 1;
    EXPECT_EQ(again[i].holed, round.outcomes[i].holed) << "stroke " << i + 1;
  }
  EXPECT_EQ(log.str().find("went elsewhere"), std::string::npos) << "every stroke went where its try went\n"
                                                                << log.str();
}
