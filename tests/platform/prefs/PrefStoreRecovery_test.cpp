// What the preference store does with files it cannot trust or cannot make.
#include <cctype>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

#include <future>

#include "PrefTestSupport.h"
#include "support/NoFileOverride.h"
#include "platform/prefs/PrefStore.h"

namespace kr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Our own file marker, written by hand here to forge files that claim to be ours.
constexpr const char* kOurMarker = "PRAGMA application_id=1263685702; PRAGMA user_version=1;";

// The 200-byte values give the file bulk: 400 keys are about 80,000 bytes, while 0 keys leave just
// the schema. The store goes out of scope on return, so callers can then edit the file directly. A
// failed ASSERT here ends this helper and not the calling test.
void MakeGoodStore(const fs::path& dir, int keys) {
  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  for (int i = 0; i < keys; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS
bool IsStampedName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.corrupt-";
  // The 15 characters after the prefix are eight date digits, a dash and six time digits. rfind
  // with position 0 matches only at the start, so it serves as a prefix check.
  if (name.size() != prefix.size() + 15 || name.rfind(prefix, 0) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    // The prefix is 22 characters long, so the dash must sit at index 30 and the other positions
    // up to index 36 must be digits.
    const bool dash = i == prefix.size() + 8;
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// One way for the store's file to be unusable. make builds the file inside the fixture's folder,
// and expectedReason is a fragment that must turn up in the log along with the file's path. name
// also becomes the test's suffix, so it must be unique and made of letters and digits.
struct BadFile {
  const char* name;
  std::function<void(PrefTest& t)> make;
  const char* expectedReason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadFile's namespace.
// Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const BadFile& f, std::ostream* out) { *out << f.name; }

class PrefStoreRecoveryTest : public PrefTest, public testing::WithParamInterface<BadFile> {};

// Runs once per BadFile. It makes the bad file, opens the store over it, then checks both halves
// of the recovery: the old bytes survive under a stamped name, and the replacement can be written,
// closed and opened again.
TEST_P(PrefStoreRecoveryTest, BadFileIsMovedAsideKeptAndReplacedByAWorkingStore) {
  GetParam().make(*this);
  // A failed ASSERT inside make returns only from the lambda, so this check stops the case when no
  // file was produced.
  ASSERT_TRUE(fs::exists(File()));
  // The bytes must be read before Open, because afterwards this path belongs to the new store.
  const std::string original = ReadBytes(File());

  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Recovered);
  EXPECT_TRUE(store.IsPersistent());

  const auto moved = MovedAsideFiles();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(store.MovedAsidePath(), moved[0]);
  EXPECT_TRUE(IsStampedName(moved[0].filename().string())) << moved[0];
  // Comparing inside EXPECT_TRUE keeps a failure from dumping kilobytes of binary into the output,
  // as EXPECT_EQ would.
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file must keep its bytes";

  EXPECT_TRUE(LoggedErrorContaining(File().string(), GetParam().expectedReason))
      << "no error naming the file and '" << GetParam().expectedReason << "'; got: "
      << (errors.empty() ? "nothing" : errors.back());
  EXPECT_TRUE(LoggedErrorContaining(moved[0].string()));

  EXPECT_EQ(store.Count(), 0);
  ASSERT_TRUE(store.SetInt("fresh", 1));
  store.Close();
  // The recovery's own errors are dropped here, so the later check that errors is empty covers
  // only the second open.
  errors.clear();
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened) << "the fresh store must be sound";
  EXPECT_EQ(store.GetInt("fresh"), 1);
  EXPECT_TRUE(errors.empty());
  // Still one moved file: the second open must not have moved the replacement aside as well.
  EXPECT_EQ(MovedAsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreRecoveryTest,
    testing::Values(
        BadFile{"GarbageBytes",
                [](PrefTest& f) {
                  std::string bytes;
                  // A fixed formula keeps the bytes the same on every run: 0, 138, 25 and so on,
                  // none above 250. The largest product is about 39.6 million, which fits an int.
                  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
                  f.WriteBytes(f.File(), bytes);
                },
                "not a database"},
        BadFile{"TextFile", [](PrefTest& f) { f.WriteBytes(f.File(), "volume=80\nname=Ann\n"); }, "not a database"},
        BadFile{"HeaderThenGarbage",
                [](PrefTest& f) { f.WriteBytes(f.File(), "SQLite format 3\0"s + std::string(8192, '\xA5')); },
                "database"},
        BadFile{"DamagedPages",
                [](PrefTest& f) {
                  MakeGoodStore(f.dir, 400);
                  std::string bytes = f.ReadBytes(f.File());
                  // Requires more than 20,480 bytes in the main file, so the overwritten range
                  // lies well inside it. It would also fail if the values were still in the -wal
                  // and not yet in the main file.
                  ASSERT_GT(bytes.size(), 5u * 4096);
                  // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The SQLite
                  // header stays readable, so the damage has to be found by checking the contents.
                  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
                  f.WriteBytes(f.File(), bytes);
                },
                "integrity"},
        BadFile{"ForeignDatabase",
                [](PrefTest& f) {
                  // A sound SQLite file with someone else's table. Nothing is damaged, so it has
                  // to be refused for its schema.
                  f.RawSql(f.File(), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 3);");
                },
                "wrong schema"},
        BadFile{"ForeignKvTable",
                [](PrefTest& f) { f.RawSql(f.File(), "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"); },
                "wrong schema"},
        BadFile{"OursWithWrongColumns",
                [](PrefTest& f) { f.RawSql(f.File(), kOurMarker + "CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT);"s); },
                "kv has columns"},
        BadFile{"OursWithoutKv", [](PrefTest& f) { f.RawSql(f.File(), kOurMarker + "CREATE TABLE other(x);"s); },
                "wrong schema"},
        BadFile{"OursWithAnExtraTable",
                [](PrefTest& f) {
                  // Starts from a store that would open normally, so the added table is the only
                  // reason to refuse it.
                  MakeGoodStore(f.dir, 3);
                  f.RawSql(f.File(), "CREATE TABLE extra(x);");
                },
                "tables extra, kv"},
        BadFile{"NewerVersion",
                [](PrefTest& f) {
                  // Only the version number differs from a good store, which shows that a version
                  // above 1 is enough to have the file set aside.
                  MakeGoodStore(f.dir, 3);
                  f.RawSql(f.File(), "PRAGMA user_version=2;");
                },
                "version 2"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

using PrefStoreBadFileTest = PrefTest;

// SQLite pairs a -wal with its database by file name. Left behind, the old one would sit beside
// the new prefs.sqlite3, and the moved copy would lose any changes held only there.
TEST_F(PrefStoreBadFileTest, CompanionFilesMoveWithTheMainFile) {
  WriteBytes(File(), "not a database at all, just words that go on for a while");
  const std::string wal = "wal bytes that belong to the broken file";
  const std::string shm = std::string(64, '\x01');
  WriteBytes(File().string() + "-wal", wal);
  WriteBytes(File().string() + "-shm", shm);

  PrefStore store;
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Recovered);
  const fs::path moved = store.MovedAsidePath();
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(ReadBytes(moved.string() + "-wal"), wal);
  // The -shm is only an index SQLite rebuilds from the -wal; it must move, its bytes may change.
  EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
  store.SetInt("after", 1);
  EXPECT_EQ(store.GetInt("after"), 1);
}

// The three rounds can easily fall within the same second, where names built from the time alone
// would collide. Each round writes its broken text over the working store left by the round
// before.
TEST_F(PrefStoreBadFileTest, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
  std::vector<std::string> originals;
  for (int round = 0; round < 3; ++round) {
    originals.push_back("broken file number " + std::to_string(round) + std::string(100, 'x'));
    WriteBytes(File(), originals.back());
    PrefStore store;
    ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Recovered) << round;
  }
  std::vector<std::string> kept;
  for (const auto& p : MovedAsideFiles()) kept.push_back(ReadBytes(p));
  // originals is already in ascending order, because its texts differ first in the digit 0, 1 or
  // 2. Sorting kept makes the comparison independent of the order in which the files are listed.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, originals) << "each broken file must survive under its own name";
}

// SQLite treats a zero-length file as an empty database, so there is nothing to rescue and no
// error to report.
TEST_F(PrefStoreBadFileTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
  WriteBytes(File(), "");
  PrefStore store;
  EXPECT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_TRUE(MovedAsideFiles().empty());
  EXPECT_TRUE(store.SetInt("x", 1));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreBadFileTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  // A regular file is passed where Open expects a folder, so no store file can be created beneath
  // it.
  const fs::path notAFolder = dir / "plain-file";
  WriteBytes(notAFolder, "I am a file, not a folder");

  PrefStore store;
  EXPECT_EQ(store.Open(notAFolder), PrefStore::OpenResult::InMemory);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(LoggedErrorContaining(notAFolder.string(), "memory"));
  // The file in the way is not the store's to replace, so its contents must be unchanged.
  EXPECT_EQ(ReadBytes(notAFolder), "I am a file, not a folder");
  EXPECT_TRUE(store.SetString("still", "works"));
  EXPECT_EQ(store.GetString("still"), "works");

  // The file under a folder that is a plain file: sqlite cannot create it.
  EXPECT_EQ(store.Open(notAFolder / "sub"), PrefStore::OpenResult::InMemory);
  EXPECT_EQ(store.GetInt("still", -1), -1);
}

TEST_F(PrefStoreBadFileTest, DamagedValuesGiveTheDefaultAndAreReported) {
  // Zero keys still create the kv table and the file marker, so the rows inserted next are the
  // only content.
  MakeGoodStore(dir, 0);
  RawSql(File(),
         "INSERT INTO kv VALUES('text as int', 1, 'seven');"
         "INSERT INTO kv VALUES('int as text', 2, 7);"
         "INSERT INTO kv VALUES('too big', 1, 9999999999);"
         "INSERT INTO kv VALUES('unknown type', 9, 1);");

  PrefStore store;
  // The result is Opened and not Recovered: a bad row costs its own value, while the file stays in
  // use.
  ASSERT_EQ(store.Open(dir), PrefStore::OpenResult::Opened);
  EXPECT_EQ(store.GetInt("text as int", -1), -1);
  EXPECT_EQ(store.GetString("int as text", "d"), "d");
  // 9999999999 is above the int maximum of 2147483647, so it must give the default and not a
  // truncated number.
  EXPECT_EQ(store.GetInt("too big", -1), -1);
  EXPECT_EQ(store.GetInt("unknown type", -1), -1);
  EXPECT_EQ(store.GetString("unknown type", "d"), "d");
  for (const char* key : {"text as int", "int as text", "too big", "unknown type"})
    EXPECT_TRUE(LoggedErrorContaining(File().string(), "'"s + key + "'")) << key;

  EXPECT_TRUE(store.SetInt("too big", 5)) << "a damaged key can be written again";
  EXPECT_EQ(store.GetInt("too big", -1), 5);
}


// Opening a FIFO for reading blocks until a writer comes; the store must not even try.
TEST_F(PrefStoreBadFileTest, AFifoInPlaceOfTheStoreIsMovedAsideWithoutBlocking) {
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  PrefStore store;
  // Open runs on another thread so that this one can give up after five seconds. The future's
  // destructor waits for that thread, so merely leaving the test would hang if Open were blocked.
  auto opening = std::async(std::launch::async, [&] { return store.Open(dir); });
  if (opening.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Let the blocked open go, so the test can end and report.
    int fd = open(File().c_str(), O_WRONLY);
    // Opening the write end releases a reader blocked in open, and closing it again gives that
    // reader end of file.
    if (fd >= 0) close(fd);
    opening.wait();
    FAIL() << "Open blocked on a FIFO";
  }
  EXPECT_EQ(opening.get(), PrefStore::OpenResult::Recovered);
  EXPECT_TRUE(store.IsPersistent());
  ASSERT_FALSE(store.MovedAsidePath().empty());
  // The FIFO itself was moved under the new name, and not a copy of its contents.
  EXPECT_TRUE(fs::is_fifo(store.MovedAsidePath()));
  EXPECT_TRUE(LoggedErrorContaining(File().string(), "not a regular file"));
  EXPECT_TRUE(store.SetInt("after", 1));
}

// A store the game may not read or write is the player's data all the same: it stays where it is,
// untouched, and the game runs from memory and says so.
TEST_F(PrefStoreBadFileTest, AStoreWithoutPermissionIsKeptAndTheGameRunsFromMemory) {
  // Read-only still allows the bytes to be read, but a store must also write. Both cases must end
  // the same way.
  const std::pair<const char*, fs::perms> cases[] = {
      {"read-only", fs::perms::owner_read | fs::perms::group_read},
      {"unreadable", fs::perms::none},
  };
  for (auto& [what, perms] : cases) {
    SCOPED_TRACE(what);
    errors.clear();
    // Starts each case from an empty folder, since the previous case left its store there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    MakeGoodStore(dir, 3);
    // Read before the permissions change, because the unreadable case would refuse it afterwards.
    const std::string before = ReadBytes(File());
    fs::permissions(File(), perms);
    PrefStore store;
    PrefStore::OpenResult result;
    {
      // Lives only for the Open call, so the setup before it and the checks after it run outside
      // its scope. result is declared outside the block for the same reason.
      NoFileOverride obeyPermissions;
      result = store.Open(dir);
    }
    EXPECT_EQ(result, PrefStore::OpenResult::InMemory);
    EXPECT_FALSE(store.IsPersistent());
    // Unlike a corrupt file, this one must not be moved: no path is reported and no stamped file
    // appears.
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_TRUE(MovedAsideFiles().empty());
    EXPECT_TRUE(LoggedErrorContaining(File().string(), "Permission denied")) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(LoggedErrorContaining("kept as it is", "memory")) << (errors.empty() ? "" : errors[0]);
    store.Close();
    // Read access has to come back before the bytes can be compared with those saved at the start.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(File()), before);
  }
}

}  // namespace
}  // namespace kr::test
