// A persistent key-value store of integers and strings, kept in one SQLite file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kr {

// A key holds one typed value: an int and a string never share a key, and reading a key as the
// other type gives the default. Outside a batch every Set is committed (and flushed) before it
// returns; inside a batch nothing lands until the outermost CommitBatch, and then all of it does.
//
// A new PrefStore (and one after Close) is an in-memory store with no file: Get gives defaults
// until something is Set, and values last until Close. Open replaces it with the file store and
// drops what was in memory. A file that cannot be opened or is corrupt is moved aside (never
// deleted) and a fresh file is started; when not even that works, or the file is locked by
// another running game, the store stays in memory.
// Every problem is logged with the file and what was wrong; no operation throws.
//
// Not thread-safe: the game uses it from the main thread.
class PrefStore {
 public:
  enum class OpenResult {
    Opened,     // the file was there and sound, or was created
    Recovered,  // the old file was moved aside and a fresh one started
    InMemory,   // no file could be used; values last until Close
  };

  static constexpr const char* kFileName = "prefs.sqlite3";

  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens dataDir/prefs.sqlite3, creating the folders. Closes what was open first.
  OpenResult Open(const std::filesystem::path& dataDir);
  // Back to an empty in-memory store. An unfinished batch is discarded.
  void Close();
  // In a child process just forked from the owner of this store: the parent's connection is left
  // alone (SQLite forbids using it across a fork, and closing it could write the file), and the
  // child goes on with an empty in-memory store, so nothing it does reaches the player's file.
  void LeaveToParentAfterFork();

  bool IsPersistent() const { return !filePath.empty(); }
  // The file in use; empty while in memory.
  const std::filesystem::path& FilePath() const { return filePath; }
  // Where the last Open moved a bad file; empty if it moved nothing.
  const std::filesystem::path& MovedAsidePath() const { return movedAside; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // Set and Delete return false only when the store failed (and logged why); deleting a key
  // that is not there succeeds.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Sorted bytewise.
  std::vector<std::string> Keys() const;
  int Count() const;

  // Batches nest; only the outermost commit lands. A write that fails inside a batch fails the
  // whole batch: later writes in it are refused and its commit rolls everything back.
  void BeginBatch();
  bool CommitBatch();
  void RollbackBatch();
  int BatchDepth() const { return batchDepth; }
  // Changes on every Open and Close, so a batch object can tell that its store moved on.
  std::uint64_t Epoch() const { return epoch; }

 private:
  enum class ValueType : int { Int = 1, String = 2 };

  struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* savepoint = nullptr;
    sqlite3_stmt* release = nullptr;
    sqlite3_stmt* rollbackTo = nullptr;
  };

  // On failure, busy tells a file locked by another process from a broken one.
  bool OpenFile(const std::filesystem::path& file, std::string& problem, bool& busy);
  // Empty when the file is ours or new (isNew); otherwise what is wrong with it.
  std::string CheckSchema(bool& isNew);
  bool Prepare(std::string& problem);
  void OpenMemory();
  void CloseDb();
  bool Upsert(std::string_view key, ValueType type, std::int64_t intValue, std::string_view textValue);
  bool RunWrite(sqlite3_stmt* statement, std::string_view what);
  void ReportError(std::string_view what) const;
  std::string Where() const;

  sqlite3* db = nullptr;
  Statements st;
  std::filesystem::path filePath;
  std::filesystem::path movedAside;
  int batchDepth = 0;
  bool batchFailed = false;
  std::uint64_t epoch = 0;
};

}  // namespace kr
