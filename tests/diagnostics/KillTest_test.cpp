// The game killed at random moments while it saves: the store always opens, holds whole saves only,
// and keeps every save the game reported.
#include "diagnostics/KillTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <sstream>

TEST(KillTest, KilledWhileSavingTheStoreOpensWholeAndLosesNothingReported) {
  diagnostics::KillTestOptions o;
  o.binary = KR_BINARY;
  // Its own folder: suites of other builds may run at the same time.
  o.dataDir = std::filesystem::temp_directory_path() / ("kestrune-killtest-suite-" + std::to_string(getpid()));
  o.kills = 30;
  o.seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(o.seed));
  std::ostringstream progress;
  const diagnostics::KillTestCounts c = diagnostics::RunKillTest(o, progress);
  EXPECT_EQ(c.kills, o.kills) << c.firstProblem;
  EXPECT_EQ(c.storesOpened, c.kills) << c.firstProblem;
  EXPECT_EQ(c.damagedRecords, 0) << c.firstProblem;
  EXPECT_EQ(c.lostSaves, 0) << c.firstProblem;
  // Most kills must land in the save loop, or the test would only kill starting games.
  EXPECT_GT(c.killedWhileSaving, o.kills / 2);
  EXPECT_GT(c.savesReported, c.kills);
  std::filesystem::remove_all(o.dataDir);
}
