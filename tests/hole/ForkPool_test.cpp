// The forked copies that try shots never touch the player's store, and the parent's store goes on working.
#include "hole/golf/ForkPool.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The store's file and its write-ahead log, as bytes.
std::string StoreBytes(const fs::path& dir) {
  const fs::path file = dir / kr::PrefStore::kFileName;
  return Bytes(file) + "|" + Bytes(file.string() + "-wal");
}

class ForkPoolStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kr-fork-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_EQ(kr::Prefs::Open(dir), kr::PrefStore::OpenResult::Opened);
  }
  void TearDown() override {
    kr::Prefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(ForkPoolStore, TrialsThatStoreValuesLeaveThePlayersStoreUntouched) {
  ASSERT_TRUE(kr::Prefs::SetInt("Coin", 5));
  const std::string before = StoreBytes(dir);
  ASSERT_FALSE(before.empty());

  struct Seen {
    int coin;
    int persistent;
    int count;
  };
  Seen seen[4] = {};
  std::vector<bool> ok = ForkPool::Run(4, 2, sizeof(Seen), seen, [](int i, void* out) {
    // As a hole-out storing coins would.
    kr::Prefs::SetInt("Coin", 100 + i);
    kr::Prefs::SetString("HoleTen", "trial");
    *static_cast<Seen*>(out) = {kr::Prefs::GetInt("Coin"), kr::Prefs::IsPersistent() ? 1 : 0, kr::Prefs::Count()};
  });
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ok[i]) << "job " << i;
    EXPECT_EQ(seen[i].coin, 100 + i) << "a trial reads back what it stored itself";
    EXPECT_EQ(seen[i].persistent, 0) << "a trial's store is in memory";
    EXPECT_EQ(seen[i].count, 2) << "a trial starts from an empty store";
  }
  EXPECT_EQ(StoreBytes(dir), before) << "a trial wrote the player's store";
  EXPECT_EQ(kr::Prefs::GetInt("Coin"), 5);
  EXPECT_FALSE(kr::Prefs::HasKey("HoleTen"));

  // The parent's connection is still sound: a write lands and survives a reopen.
  ASSERT_TRUE(kr::Prefs::SetInt("Coin", 6));
  kr::Prefs::Close();
  ASSERT_EQ(kr::Prefs::Open(dir), kr::PrefStore::OpenResult::Opened);
  EXPECT_EQ(kr::Prefs::GetInt("Coin"), 6);
}

}  // namespace
