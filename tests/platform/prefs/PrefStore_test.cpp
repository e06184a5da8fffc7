// Values, keys, types and batches of the preference store, in memory and on file.
#include "platform/prefs/PrefStore.h"

#include <climits>
#include <variant>

#include "PrefTestSupport.h"
#include "platform/prefs/PrefBatch.h"

namespace kr::test {
namespace {

using namespace std::string_literals;

// The alternative held by value decides which setter and getter the helpers below use, so one list
// can cover both types.
struct Entry {
  std::string key;
  std::variant<int, std::string> value;
};

// Keys and values that break naive quoting, C strings or a text-only column.
const std::vector<Entry>& OddEntries() {
  // Built once and shared by reference. The s suffix matters for the entry with embedded zero
  // bytes: a plain literal would be cut at the first zero, leaving \"nul\" and \"before\".
  static const std::vector<Entry> entries = {
      {"plain", 42},
      {"", "empty key"s},
      {"empty value", ""s},
      {"it's", "O'Brien's \"quoted\" value"s},
      {"semi;colon", "x'); DROP TABLE kv; --"s},
      {"'; DELETE FROM kv; --", -7},
      {"%_*?", "wildcards"s},
      {"ホール 🏌️ Ünïcode", "グリーン ⛳ naïve"s},
      {"nul\0inside"s, "before\0after"s},
      {"max", INT_MAX},
      {"min", INT_MIN},
      {"zero", 0},
      {"  spaced  ", "\t\n\r"s},
      {std::string(300, 'k'), std::string(100000, 'v')},
  };
  return entries;
}

// get_if returns null when the variant holds the string, which selects the other branch. A failed
// ASSERT leaves only this helper, so the caller's loop goes on.
void SetEntry(PrefStore& store, const Entry& e) {
  if (const int* i = std::get_if<int>(&e.value)) ASSERT_TRUE(store.SetInt(e.key, *i));
  else ASSERT_TRUE(store.SetString(e.key, std::get<std::string>(e.value)));
}

// The defaults 12345 and \"default\" match no value in OddEntries, so a lost entry cannot pass by
// falling back. The trace shows at most 40 bytes of the key because one key is 300 long.
void ExpectEntry(const PrefStore& store, const Entry& e) {
  SCOPED_TRACE("key '" + e.key.substr(0, 40) + "'");
  EXPECT_TRUE(store.HasKey(e.key));
  if (const int* i = std::get_if<int>(&e.value)) EXPECT_EQ(store.GetInt(e.key, 12345), *i);
  else EXPECT_EQ(store.GetString(e.key, "default"), std::get<std::string>(e.value));
}

// std::string compares chars as unsigned bytes, the same order that Keys() is expected to return.
std::vector<std::string> SortedKeys(const std::vector<Entry>& entries) {
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

using PrefStoreTest = PrefTest;

TEST_F(PrefStoreTest, OddKeysAndValuesRoundTripInMemoryAndThroughTheFile) {
  // This store is not opened, so the same entries are first tried without a file.
  PrefStore memory;
  for (const auto& e : OddEntries()) SetEntry(memory, e);
  for (const auto& e : OddEntries()) ExpectEntry(memory, e);
  EXPECT_EQ(memory.Keys(), SortedKeys(OddEntries()));

  {
    // The inner scope ends the writer before the reader opens, so the reader's values must come
    // from the file.
    PrefStore writer;
    ASSERT_EQ(writer.Open(dir), PrefStore::OpenResult::Opened);
    for (const auto& e : OddEntries()) SetEntry(writer, e);
    for (const auto& e : OddEntries()) ExpectEntry(writer, e);
  }
  PrefStore reader;
  ASSERT_EQ(reader.Open(dir), PrefStore::OpenResult::Opened);
  for (const auto& e : OddEntries()) ExpectEntry(reader, e);
  EXPECT_EQ(reader.Keys(), SortedKeys(OddEntries()));
  EXPECT_EQ(reader.Count(), static_cast<int>(OddEntries().size()));
  // The message is built only on failure, when errors has at least one element, so front() is not
  // called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PrefStoreTest, MissingKeysGiveTheDefault) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  store.SetInt("present", 1);
  EXPECT_EQ(store.GetInt("absent", -3), -3);
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("Present", 9), 9) << "keys are case-sensitive";
  EXPECT_FALSE(store.HasKey("absent"));
}

// Setting a key with the other type replaces both its value and its type. Reads do not convert:
// the int 5 is not returned as \"5\", nor the string \"5\" as 5.
TEST_F(PrefStoreTest, AKeyHoldsOneTypedValue) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);

  store.SetInt("coins", 5);
  EXPECT_EQ(store.GetString("coins", "none"), "none");
  store.SetString("coins", "5");
  EXPECT_EQ(store.GetInt("coins", -1), -1) << "a string that looks like a number is still a string";
  EXPECT_EQ(store.GetString("coins", "none"), "5");
  EXPECT_EQ(store.Count(), 1);

  // The opposite change, string to int, using the empty string and 0, which a careless check could
  // take for missing. Reopening then shows that the type was stored as well as the value.
  store.SetString("name", "");
  store.SetInt("name", 0);
  store.Close();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.GetInt("coins", -1), -1);
  EXPECT_EQ(store.GetString("coins", "none"), "5");
  EXPECT_EQ(store.GetInt("name", -1), 0);
  EXPECT_EQ(store.GetString("name", "none"), "none");
}

// Repeated sets must update one row per key: seven writes leave two keys, with best at 4, the last
// value of the loop.
TEST_F(PrefStoreTest, OverwriteKeepsTheLatestValue) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  for (int i = 0; i < 5; ++i) store.SetInt("best", i);
  store.SetString("who", "first");
  store.SetString("who", "second");
  store.Close();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.GetInt("best"), 4);
  EXPECT_EQ(store.GetString("who"), "second");
  EXPECT_EQ(store.Count(), 2);
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllLast) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  store.SetInt("a", 1);
  store.SetString("b", "two");
  store.SetInt("c", 3);
  EXPECT_TRUE(store.DeleteKey("b"));
  // Deleting an absent key succeeds, so callers need not check HasKey first.
  EXPECT_TRUE(store.DeleteKey("never there"));
  store.Close();

  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_EQ(store.Count(), 0);
  // Closing and reopening after DeleteAll shows that the deletion reached the file and not just
  // this object.
  store.Close();

  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.GetInt("a", -1), -1);
  store.SetInt("a", 10);
  EXPECT_EQ(store.GetInt("a"), 10) << "the store stays usable after DeleteAll";
}

// Byte order puts \"B\" (0x42) before \"a\" (0x61), and \"a10\" before \"a9\" because '1' is less
// than '9'. In UTF-8 \"é\" starts with 0xC3, so it comes last only if bytes compare as unsigned.
TEST_F(PrefStoreTest, KeysAreSortedBytewise) {
  PrefStore store;
  for (const char* k : {"b", "B", "a10", "a9", "é", "", "a"}) store.SetInt(k, 1);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "B", "a", "a10", "a9", "b", "é"}));
}

TEST_F(PrefStoreTest, FileIsCreatedInNewFoldersAndUsesWriteAheadLogging) {
  // Neither level exists yet, so Open must create both folders.
  const auto nested = dir / "deep" / "er";
  PrefStore store;
  ASSERT_EQ(store.Open(nested), PrefStore::OpenResult::Opened);
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.FilePath(), nested / "prefs.sqlite3");
  store.SetInt("x", 1);
  store.Close();
  EXPECT_FALSE(store.IsPersistent());

  // Asks through a separate raw connection. WAL mode is recorded in the database file itself, so a
  // new connection reports it without setting it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((nested / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // The text belongs to the statement, so it must be compared before sqlite3_finalize frees it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

// A second connection sees only committed data, so it shows what a crash would leave.
TEST_F(PrefStoreTest, ASetIsCommittedBeforeItReturns) {
  PrefStore writer, observer;
  ASSERT_EQ(writer.Open(dir), PrefStore::OpenResult::Opened);
  // The observer stays open throughout, so it must look at the file on each read and not at values
  // kept from when it opened.
  ASSERT_EQ(observer.Open(dir), PrefStore::OpenResult::Opened);
  writer.SetInt("hole", 3);
  EXPECT_EQ(observer.GetInt("hole", -1), 3);
  writer.SetString("hole", "three");
  EXPECT_EQ(observer.GetString("hole"), "three");
  writer.DeleteKey("hole");
  EXPECT_FALSE(observer.HasKey("hole"));
}

TEST_F(PrefStoreTest, ABatchLandsWholeAtCommitAndNotBefore) {
  PrefStore writer, observer;
  ASSERT_EQ(writer.Open(dir), PrefStore::OpenResult::Opened);
  ASSERT_EQ(observer.Open(dir), PrefStore::OpenResult::Opened);
  // Committed before the batch begins, so the observer has an old value of k0 to go on seeing
  // while the batch is open.
  writer.SetInt("k0", -1);
  {
    PrefBatch batch(writer);
    for (int i = 0; i < 40; ++i) writer.SetInt("k" + std::to_string(i), 7);
    writer.SetString("label", "seven");
    EXPECT_EQ(writer.GetInt("k39"), 7) << "the writer reads its own batch";
    // The write of 7 is still uncommitted, so the observer reads -1 without waiting for the
    // writer.
    EXPECT_EQ(observer.GetInt("k0"), -1);
    EXPECT_FALSE(observer.HasKey("k39"));
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(writer.BatchDepth(), 0);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(observer.GetInt("k" + std::to_string(i), -1), 7) << i;
  EXPECT_EQ(observer.GetString("label"), "seven");
}

// Tries both ways to abandon a batch: leaving the scope without Commit, and calling Rollback.
// Either must restore the earlier state, and the reopen shows that the file agrees.
TEST_F(PrefStoreTest, ADroppedBatchLeavesNothingBehind) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  store.SetInt("kept", 1);
  {
    PrefBatch batch(store);
    store.SetInt("kept", 2);
    store.SetInt("new", 2);
    // Even a DeleteAll is undone with its batch, so kept returns to 1, the value from before the
    // batch.
    store.DeleteAll();
  }
  EXPECT_EQ(store.GetInt("kept"), 1);
  EXPECT_FALSE(store.HasKey("new"));
  {
    PrefBatch batch(store);
    store.SetInt("new", 3);
    batch.Rollback();
    EXPECT_FALSE(batch.Commit()) << "a rolled-back batch cannot be committed";
  }
  store.Close();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
  EXPECT_EQ(store.GetInt("kept"), 1);
}

// An inner Commit only hands its writes to the enclosing batch. The first half drops the outer
// batch and loses both keys; the second drops the inner one and keeps the outer's own write.
TEST_F(PrefStoreTest, NestedBatchesLandOnlyWithTheOutermost) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  {
    PrefBatch outer(store);
    store.SetInt("outer", 1);
    {
      PrefBatch inner(store);
      store.SetInt("inner", 1);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(store.BatchDepth(), 1);
  }
  EXPECT_EQ(store.Count(), 0) << "the outer batch was dropped, taking the committed inner one";

  {
    PrefBatch outer(store);
    store.SetInt("outer", 2);
    {
      PrefBatch inner(store);
      // No Commit follows, so leaving this scope undoes inner alone; outer was set before the
      // inner batch began and stays at 2.
      store.SetInt("inner", 2);
    }
    EXPECT_TRUE(outer.Commit());
  }
  store.Close();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"outer"});
  EXPECT_EQ(store.GetInt("outer"), 2);
}

TEST_F(PrefStoreTest, ABatchOutlivingItsStoreDoesNotEndALaterOne) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  // Held by pointer so the test can destroy it at a chosen moment, after the store has been
  // reopened and a newer batch is running.
  auto stale = std::make_unique<PrefBatch>(store);
  store.SetInt("lost", 1);
  // Closing with a batch still open discards its writes, which is why lost is missing after the
  // reopen.
  store.Close();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_FALSE(store.HasKey("lost"));

  PrefBatch current(store);
  store.SetInt("current", 1);
  EXPECT_FALSE(stale->Commit());
  // Destroying an uncommitted batch normally rolls back. Here that would wipe out current's write,
  // so the stale batch must recognise that its own transaction is gone.
  stale.reset();
  EXPECT_EQ(store.BatchDepth(), 1) << "the stale batch must not have touched the current one";
  EXPECT_TRUE(current.Commit());
  EXPECT_EQ(store.GetInt("current"), 1);
}

// A store that was not opened still takes values and honours batches. Close empties it, and
// opening a file replaces what was in memory instead of merging it.
TEST_F(PrefStoreTest, WithoutAFileValuesLiveInMemoryUntilClose) {
  PrefStore store;
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("volume", 80), 80);
  EXPECT_TRUE(store.SetInt("volume", 30));
  EXPECT_EQ(store.GetInt("volume", 80), 30);
  {
    PrefBatch batch(store);
    store.SetString("name", "dropped");
  }
  EXPECT_FALSE(store.HasKey("name"));
  store.Close();
  EXPECT_EQ(store.GetInt("volume", 80), 80);

  store.SetInt("before open", 1);
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_FALSE(store.HasKey("before open")) << "the file is the truth once opened";
  EXPECT_TRUE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace kr::test
