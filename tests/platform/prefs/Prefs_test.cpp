// The process-wide preferences: memory before Open, the file after, batches through Transaction.
#include "platform/prefs/Prefs.h"

#include "PrefTestSupport.h"

namespace kr::test {
namespace {

// Checks that preferences live in memory until Open and in the file afterwards. The store is
// shared by the whole process, so TearDown closes it before the base class deletes the folder
// beneath it.
class PrefsTest : public PrefTest {
 protected:
  void TearDown() override {
    Prefs::Close();
    PrefTest::TearDown();
  }
};

TEST_F(PrefsTest, BeforeOpenValuesStayInMemory) {
  // Drops whatever an earlier test in this process left in memory.
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsPersistent());
  EXPECT_EQ(Prefs::GetInt("volume", 80), 80);
  EXPECT_EQ(Prefs::GetString("name", "Player"), "Player");
  Prefs::SetInt("volume", 20);
  EXPECT_EQ(Prefs::GetInt("volume", 80), 20);
  EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"volume"});
  Prefs::Close();
  EXPECT_EQ(Prefs::Count(), 0);
}

TEST_F(PrefsTest, OpenPersistsAndTransactionSavesAsOne) {
  ASSERT_EQ(Prefs::Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_TRUE(Prefs::IsPersistent());
  {
    Prefs::Transaction save;
    Prefs::SetInt("hole", 4);
    Prefs::SetString("scores", "3,4,2,5");
    EXPECT_TRUE(save.Commit());
  }
  {
    // Goes out of scope without Commit, so the 5 must be lost and the reopened file must still say
    // 4.
    Prefs::Transaction abandoned;
    Prefs::SetInt("hole", 5);
  }
  Prefs::Close();
  // Once closed, the saved value is out of reach until the file is opened again.
  EXPECT_FALSE(Prefs::HasKey("hole"));

  ASSERT_EQ(Prefs::Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("hole"), 4);
  EXPECT_EQ(Prefs::GetString("scores"), "3,4,2,5");
  EXPECT_TRUE(Prefs::DeleteKey("scores"));
  EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"hole"});
  EXPECT_TRUE(Prefs::DeleteAll());
  EXPECT_EQ(Prefs::Count(), 0);
}

}  // namespace
}  // namespace kr::test
