// A persistent key-value store of integers and strings, kept in one SQLite file.
#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <climits>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/core/Log.h"

namespace kr {
namespace fs = std::filesystem;

namespace {

// Marks the file as ours, so a foreign database that happens to have a kv table is not taken.
constexpr int kApplicationId = 0x4B525046;
// Checked for equality in CheckSchema, and no migration exists here: raising it makes Open move
// every version 1 file aside and start empty.
constexpr int kSchemaVersion = 1;

// Shared by the file and in-memory stores. v has no declared type, so SQLite keeps integers and
// text as they were bound. CheckSchema compares the column list as text, so a change here needs
// the same change there.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(k TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, v NOT NULL) WITHOUT ROWID";

// Clears a cached statement for its next use, however the caller leaves.
struct ResetOnExit {
  sqlite3_stmt* statement;
  // The reset ends the read a stepped SELECT holds open. Clearing the bindings matters because
  // BindText hands over pointers into the caller's memory, which may be gone after the call.
  ~ResetOnExit() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

// A null pointer would bind SQL NULL, which never equals anything: an empty key must stay "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // The length goes to SQLite as an int, where a negative one would mean "read up to the first
  // NUL".
  assert(text.size() <= static_cast<size_t>(INT_MAX));
  // SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the text must stay alive until
  // the statement is reset.
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

// The text is asked for before its size, so the size counts the UTF-8 bytes just returned.
// Building from pointer and size keeps embedded NULs, and SQL NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Runs a one-row query (pragmas, counts). False on an SQL error.
bool QueryFirst(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  const int rc = sqlite3_step(statement);
  // A query without a row still counts as success, with empty text.
  if (rc == SQLITE_ROW) text = ColumnText(statement, 0);
  else text.clear();
  sqlite3_finalize(statement);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Reads the connection's last error, so it must run before CloseDb. The low byte is the primary
// code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// An empty file is a store not yet written; anything else must start like a database.
bool HasDatabaseHeader(const fs::path& file, std::string& problem) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // missing, or unreadable: SQLite says which
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true;
  // The literal has 15 characters and its closing NUL is the 16th header byte, so the full 16 are
  // compared. A file of 1 to 15 bytes fails the count and is reported.
  if (in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0) return true;
  problem = "is not a database (its header is wrong)";
  return false;
}

// The integrity check gives one finding per line, often hundreds: the first tells enough.
std::string SummariseFindings(const std::string& text) {
  // Lines starting with "***" are headings, not findings: "*** in database main ***\nA\nB" gives
  // "A, and 1 more".
  std::vector<std::string> findings;
  size_t start = 0;
  while (start <= text.size()) {
    // The last line has no newline; min turns npos into the text's end, and start then passes the
    // size and ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.rfind("***", 0) != 0) findings.push_back(std::move(line));
    start = end + 1;
  }
  // Nothing but headings: the raw text is better than an empty reason.
  if (findings.empty()) return text;
  if (findings.size() == 1) return findings[0];
  return findings[0] + ", and " + std::to_string(findings.size() - 1) + " more";
}

// Two settings are needed: the first keeps the -wal file after the last connection closes, the
// second stops its contents being copied into the main file.
void SetKeepWalOnClose(sqlite3* db, bool keep) {
  int persist = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

// Local time in whole seconds, so the same text can come up twice; MoveAside numbers its names for
// that case.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Does not follow links, so a dangling link counts as present. Open then reports it through
// NotAFile, and MoveAside never takes its name as free.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Empty for a regular file (or a link to one); otherwise what it is instead.
std::string NotAFile(const fs::path& file) {
  std::error_code ec;
  // Follows links, unlike Exists. Open calls this only after Exists found an entry, so a target
  // that is missing here means a dangling link.
  const fs::file_status st = fs::status(file, ec);
  if (fs::is_regular_file(st)) return {};
  const char* kind = fs::is_fifo(st)        ? "a FIFO"
                     : fs::is_directory(st) ? "a folder"
                     : fs::is_socket(st)    ? "a socket"
                     : fs::is_block_file(st) || fs::is_character_file(st) ? "a device"
                     : fs::exists(st)       ? "something else"
                                            : "a link to nothing";
  return std::string("is not a regular file (it is ") + kind + ")";
}

// Empty when this process may read and write the file, by its effective rights.
std::string AccessProblem(const fs::path& file) {
  if (faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return {};
  const int error = errno;
  // These three mean a file that may be sound but is out of reach, and Open leaves it in place.
  // Other errors go on to OpenFile, whose failure can get the file moved.
  if (error != EACCES && error != EPERM && error != EROFS) return {};  // let SQLite say what it is
  return std::string("cannot be read and written (") + std::strerror(error) + ")";
}

// Moves the file and its companions to one unused ".corrupt-<time>" name. The companions keep
// their suffix so the moved set still opens as the database it was.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
  constexpr const char* kSuffixes[] = {"", "-wal", "-shm", "-journal"};
  // A name is free only if none of the four suffixes is in use with it; otherwise a rename could
  // replace a companion from an earlier set.
  auto taken = [&](const std::string& name) {
    return std::any_of(std::begin(kSuffixes), std::end(kSuffixes),
                       [&](const char* suffix) { return Exists(name + suffix); });
  };
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  std::string target = base;
  // Tries the base name, then base-2, base-3 and so on.
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

  for (const char* suffix : kSuffixes) {
    const fs::path from = file.string() + suffix;
    // Companions exist only in some states of the database, so a missing one is no error.
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      error = "cannot move " + from.string() + " to " + target + suffix + " (" + ec.message() + ")";
      return false;
    }
  }
  moved = target;
  return true;
}

}  // namespace

PrefStore::PrefStore() { OpenMemory(); }

PrefStore::~PrefStore() { CloseDb(); }

PrefStore::OpenResult PrefStore::Open(const fs::path& dataDir) {
  if (batchDepth > 0)
    Log::Warning("Preferences: " + Where() + " reopened inside a batch; the batch was discarded");
  // Comes after the warning, since it clears the path and batch depth which that message needs.
  // Closing the connection is what rolls an open batch back.
  CloseDb();
  // CloseDb leaves this alone, so after a Close it still tells what the last Open moved; only a
  // new Open starts it afresh.
  movedAside.clear();
  const fs::path file = dataDir / kFileName;

  // Shared exit for every failure: one log line with the reason, then a working in-memory store.
  // movedAside is kept if the old file had already been moved.
  auto fallBack = [&](const std::string& what) {
    Log::Error("Preferences: " + what + "; keeping preferences in memory for this run, nothing will be saved");
    OpenMemory();
    return OpenResult::InMemory;
  };

  std::error_code ec;
  // Its return value is false for a folder that was already there, so only ec tells a failure.
  fs::create_directories(dataDir, ec);
  if (ec) return fallBack("cannot create the folder " + dataDir.string() + " (" + ec.message() + ")");

  // Must be read before OpenFile, which creates a missing file. It decides later whether there was
  // an old file worth moving aside.
  const bool existed = Exists(file);
  std::string problem;
  bool busy = false;
  if (existed) {
    problem = NotAFile(file);  // opening a FIFO would block the start for good
    // No permission is not damage: the player's data stays where it is, untouched.
    if (problem.empty())
      if (const std::string denied = AccessProblem(file); !denied.empty())
        return fallBack(file.string() + " " + denied + "; it is kept as it is");
  }
  // A problem found above skips the open and goes on to the move. On failure, OpenFile has closed
  // its connection, so nothing holds the file while it is renamed.
  if (problem.empty() && OpenFile(file, problem, busy)) {
    Log::Info("Preferences: using " + file.string());
    return OpenResult::Opened;
  }
  // A file held by another running game is not broken: leave it alone.
  if (!existed || busy) return fallBack(file.string() + " " + problem);

  fs::path moved;
  std::string moveError;
  if (!MoveAside(file, moved, moveError))
    return fallBack(file.string() + " " + problem + ", and " + moveError);
  // Set before the second open, so MovedAsidePath is right even when the fresh store fails and the
  // result is InMemory.
  movedAside = moved;

  // Kept apart from problem, so the log can name both why the old file was rejected and why the
  // new one failed.
  std::string freshProblem;
  if (!OpenFile(file, freshProblem, busy))
    return fallBack(file.string() + " " + problem + "; moved it to " + moved.string() +
                    ", but a fresh store " + freshProblem);
  Log::Error("Preferences: " + file.string() + " " + problem + "; moved it to " + moved.string() +
             " and started a fresh store");
  return OpenResult::Recovered;
}

void PrefStore::Close() {
  if (batchDepth > 0)
    Log::Warning("Preferences: " + Where() + " closed inside a batch; the batch was discarded");
  CloseDb();
  OpenMemory();
}

void PrefStore::LeaveToParentAfterFork() {
  // Forgotten, not finalised or closed: those calls would use the parent's connection.
  db = nullptr;
  // With db and these null, the CloseDb inside OpenMemory finds nothing to finalise or close.
  st = Statements{};
  filePath.clear();
  movedAside.clear();
  batchDepth = 0;
  batchFailed = false;
  ++epoch;
  OpenMemory();
}

bool PrefStore::OpenFile(const fs::path& file, std::string& problem, bool& busy) {
  // Every failure after the header check leaves through here. The message is built by the caller
  // and busy is read first, because both need the connection that CloseDb then drops.
  auto fail = [&](const std::string& what) {
    problem = what;
    busy = db && IsBusy(db);
    CloseDb();
    return false;
  };
  // The handle is null only when SQLite could not allocate it; after other failed opens it still
  // carries the message.
  auto sqlError = [&]() { return std::string(db ? sqlite3_errmsg(db) : "out of memory"); };

  // SQLite would open a -wal beside a garbage file and delete it on close: check the header first.
  if (!HasDatabaseHeader(file, problem)) return false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return fail("cannot be opened (" + sqlError() + ")");
  // Until the file is known to be ours, closing must neither checkpoint into it nor delete its -wal.
  SetKeepWalOnClose(db, true);
  // A locked file is retried for up to 2000 ms before SQLite reports busy. This holds for later
  // calls on the connection too, so a write can block the caller that long.
  sqlite3_busy_timeout(db, 2000);
  // SQLite may fall back to a read-only open although read-write was asked for, so a successful
  // open does not prove the file can be written.
  if (sqlite3_db_readonly(db, "main") == 1) return fail("cannot be written (read-only)");

  // Only reads until the file is known to be ours, so a file moved aside keeps its bytes.
  std::string text;
  // A sound database answers with the single row "ok"; findings also arrive as rows, so a damaged
  // file can pass this line and be caught by the next.
  if (!QueryFirst(db, "PRAGMA integrity_check", text)) return fail("is not a usable database (" + sqlError() + ")");
  if (text != "ok") return fail("failed its integrity check (" + SummariseFindings(text) + ")");
  bool isNew = false;
  const std::string schemaProblem = CheckSchema(isNew);
  if (!schemaProblem.empty()) return fail(schemaProblem);

  if (!QueryFirst(db, "PRAGMA journal_mode=WAL", text)) return fail("cannot be written (" + sqlError() + ")");
  if (text != "wal") return fail("cannot use write-ahead logging (journal mode is '" + text + "')");
  // In WAL mode FULL syncs the log at each commit. NORMAL would not, and a power cut could then
  // lose a Set that had already returned true.
  if (!Exec(db, "PRAGMA synchronous=FULL")) return fail("cannot be set to full sync (" + sqlError() + ")");
  if (isNew) {
    // One transaction, so a store killed while being made is still seen as new.
    const std::string create = std::string("BEGIN;") + kCreateTable + ";PRAGMA application_id=" +
                               std::to_string(kApplicationId) + ";PRAGMA user_version=" +
                               std::to_string(kSchemaVersion) + ";COMMIT;";
    if (!Exec(db, create.c_str())) {
      // Taken before the ROLLBACK, which replaces the connection's last error. The rollback is
      // needed because sqlite3_exec stops at the first failing statement and may leave the
      // transaction open.
      const std::string error = "cannot be initialised (" + sqlError() + ")";
      Exec(db, "ROLLBACK");
      return fail(error);
    }
  }
  std::string prepareProblem;
  if (!Prepare(prepareProblem)) return fail(prepareProblem);
  // The file is now known to be ours, so a normal close may copy the log into it and delete the
  // -wal.
  SetKeepWalOnClose(db, false);
  // Set last: a non-empty path is what makes IsPersistent true and what Where reports, so a failed
  // open never looks like a file store.
  filePath = file;
  return true;
}

std::string PrefStore::CheckSchema(bool& isNew) {
  std::string appId, version;
  // Both numbers are read as text and compared with std::to_string of the constants, that is, in
  // decimal.
  if (!QueryFirst(db, "PRAGMA application_id", appId) || !QueryFirst(db, "PRAGMA user_version", version))
    return std::string("cannot be read (") + sqlite3_errmsg(db) + ")";

  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &list,
                         nullptr) != SQLITE_OK)
    return std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
  while (sqlite3_step(list) == SQLITE_ROW) tables.push_back(ColumnText(list, 0));
  sqlite3_finalize(list);

  // Brand new, or killed before its first commit.
  isNew = tables.empty() && appId == "0" && version == "0";
  if (isNew) return {};

  std::string tableList;
  for (const auto& t : tables) tableList += (tableList.empty() ? "" : ", ") + t;
  if (tableList.empty()) tableList = "none";
  // Checked from the broadest mismatch to the narrowest, so a foreign database is named as such
  // and not as a wrong version.
  if (appId != std::to_string(kApplicationId))
    return "has the wrong schema: it is not a preference store (application id " + appId + ", tables: " +
           tableList + ")";
  if (version != std::to_string(kSchemaVersion))
    return "has the wrong schema: version " + version + ", expected " + std::to_string(kSchemaVersion);
  // The match is exact. Any further table, even the sqlite_stat1 that ANALYZE creates, makes the
  // store fail here and be moved aside.
  if (tables != std::vector<std::string>{"kv"})
    return "has the wrong schema: tables " + tableList + ", expected only kv";

  // Rebuilds the definition as one string in column order, so names, order, types and key are
  // checked by a single comparison. NOT NULL is not part of it.
  std::string columns;
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &info,
                         nullptr) != SQLITE_OK)
    return std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
  while (sqlite3_step(info) == SQLITE_ROW) {
    columns += (columns.empty() ? "" : ", ") + ColumnText(info, 0);
    // v has no declared type; skipping the empty one avoids a trailing space that would break the
    // comparison.
    if (const std::string type = ColumnText(info, 1); !type.empty()) columns += " " + type;
    if (sqlite3_column_int(info, 2) != 0) columns += " PRIMARY KEY";
  }
  sqlite3_finalize(info);
  if (columns != "k TEXT PRIMARY KEY, type INTEGER, v")
    return "has the wrong schema: kv has columns (" + columns + "), expected (k TEXT PRIMARY KEY, type INTEGER, v)";
  return {};
}

bool PrefStore::Prepare(std::string& problem) {
  // Compiled against kv, so the table must exist by now. A new statement needs its slot here, in
  // Statements and in CloseDb's list.
  const std::pair<sqlite3_stmt**, const char*> all[] = {
      {&st.get, "SELECT type, v FROM kv WHERE k=?1"},
      {&st.has, "SELECT 1 FROM kv WHERE k=?1"},
      {&st.upsert,
       "INSERT INTO kv(k, type, v) VALUES(?1, ?2, ?3) ON CONFLICT(k) DO UPDATE SET type=excluded.type, v=excluded.v"},
      {&st.remove, "DELETE FROM kv WHERE k=?1"},
      {&st.removeAll, "DELETE FROM kv"},
      {&st.keys, "SELECT k FROM kv ORDER BY k"},
      {&st.count, "SELECT count(*) FROM kv"},
      {&st.savepoint, "SAVEPOINT kr_batch"},
      {&st.release, "RELEASE kr_batch"},
      {&st.rollbackTo, "ROLLBACK TO kr_batch"},
  };
  for (const auto& [slot, sql] : all) {
    // On failure the slots already filled stay set; both callers then run CloseDb, which finalises
    // them.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      problem = std::string("cannot be used (") + sqlite3_errmsg(db) + ")";
      return false;
    }
  }
  return true;
}

void PrefStore::OpenMemory() {
  CloseDb();
  std::string problem;
  // Runs left to right and stops at the first failure. The database is new each time, so no schema
  // check is needed.
  if (sqlite3_open(":memory:", &db) != SQLITE_OK || !Exec(db, kCreateTable) || !Prepare(problem)) {
    // Only when memory runs out; every operation then answers with defaults.
    Log::Error("Preferences: cannot create the in-memory store (" +
               std::string(db ? sqlite3_errmsg(db) : "out of memory") + ")");
    // Leaves the statements null, which is what the reads and writes test before doing anything.
    CloseDb();
  }
}

void PrefStore::CloseDb() {
  // Must list every statement Prepare makes: sqlite3_close refuses to close a connection that
  // still has one, and it would stay open.
  for (sqlite3_stmt** slot : {&st.get, &st.has, &st.upsert, &st.remove, &st.removeAll, &st.keys, &st.count,
                              &st.savepoint, &st.release, &st.rollbackTo}) {
    // Does nothing for null, so a half-prepared or already closed store can pass through here.
    sqlite3_finalize(*slot);
    *slot = nullptr;
  }
  if (db) sqlite3_close(db);
  db = nullptr;
  filePath.clear();
  batchDepth = 0;
  batchFailed = false;
  // One Open or Close can come through here more than once, so compare epochs for equality and do
  // not count with them.
  ++epoch;
}

std::string PrefStore::Where() const {
  return filePath.empty() ? std::string("the in-memory preference store") : filePath.string();
}

// The detail is the connection's latest error, so call this before another statement runs.
void PrefStore::ReportError(std::string_view what) const {
  Log::Error("Preferences: " + std::string(what) + " in " + Where() + " (" +
             (db ? sqlite3_errmsg(db) : "no store") + ")");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  if (!st.get) return defaultValue;
  ResetOnExit reset{st.get};
  BindText(st.get, 1, key);
  const int rc = sqlite3_step(st.get);
  // No such row: the plain case of an unset key, so nothing is logged.
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    ReportError("cannot read key '" + std::string(key) + "'");
    return defaultValue;
  }
  const int type = sqlite3_column_int(st.get, 0);
  // The game never stores one key as both types, so the other type is damage, not a choice.
  if (type == static_cast<int>(ValueType::String)) {
    Log::Warning("Preferences: key '" + std::string(key) + "' in " + Where() +
                 " holds a string, not an integer; using the default");
    return defaultValue;
  }
  // Read as 64 bits for the range check below: sqlite3_column_int would keep the low 32 bits and
  // turn a stored 4294967301 into a believable 5.
  const sqlite3_int64 value = sqlite3_column_int64(st.get, 1);
  if (type != static_cast<int>(ValueType::Int) || sqlite3_column_type(st.get, 1) != SQLITE_INTEGER ||
      value < INT_MIN || value > INT_MAX) {
    Log::Error("Preferences: key '" + std::string(key) + "' in " + Where() +
               " holds a damaged value; using the default");
    return defaultValue;
  }
  return static_cast<int>(value);
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (!st.get) return std::string(defaultValue);
  ResetOnExit reset{st.get};
  BindText(st.get, 1, key);
  const int rc = sqlite3_step(st.get);
  if (rc == SQLITE_DONE) return std::string(defaultValue);
  if (rc != SQLITE_ROW) {
    ReportError("cannot read key '" + std::string(key) + "'");
    return std::string(defaultValue);
  }
  const int type = sqlite3_column_int(st.get, 0);
  if (type == static_cast<int>(ValueType::Int)) {
    Log::Warning("Preferences: key '" + std::string(key) + "' in " + Where() +
                 " holds an integer, not a string; using the default");
    return std::string(defaultValue);
  }
  if (type != static_cast<int>(ValueType::String) || sqlite3_column_type(st.get, 1) != SQLITE_TEXT) {
    Log::Error("Preferences: key '" + std::string(key) + "' in " + Where() +
               " holds a damaged value; using the default");
    return std::string(defaultValue);
  }
  // The copy is made before the reset on leaving, after which SQLite's own text buffer is no
  // longer valid.
  return ColumnText(st.get, 1);
}

bool PrefStore::SetInt(std::string_view key, int value) { return Upsert(key, ValueType::Int, value, {}); }

bool PrefStore::SetString(std::string_view key, std::string_view value) {
  return Upsert(key, ValueType::String, 0, value);
}

// type picks which of the two values is bound; the other is ignored. Type and value are replaced
// together, so a key set as another type changes over completely.
bool PrefStore::Upsert(std::string_view key, ValueType type, std::int64_t intValue, std::string_view textValue) {
  if (!st.upsert) return false;
  ResetOnExit reset{st.upsert};
  BindText(st.upsert, 1, key);
  sqlite3_bind_int(st.upsert, 2, static_cast<int>(type));
  if (type == ValueType::Int) sqlite3_bind_int64(st.upsert, 3, intValue);
  else BindText(st.upsert, 3, textValue);
  return RunWrite(st.upsert, "cannot write key '" + std::string(key) + "'");
}

bool PrefStore::HasKey(std::string_view key) const {
  if (!st.has) return false;
  ResetOnExit reset{st.has};
  BindText(st.has, 1, key);
  // Looks only for the row, so a key whose value has the other type or is damaged still counts as
  // present, though its getter gives the default.
  const int rc = sqlite3_step(st.has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportError("cannot read key '" + std::string(key) + "'");
  return rc == SQLITE_ROW;
}

bool PrefStore::DeleteKey(std::string_view key) {
  if (!st.remove) return false;
  ResetOnExit reset{st.remove};
  BindText(st.remove, 1, key);
  return RunWrite(st.remove, "cannot delete key '" + std::string(key) + "'");
}

bool PrefStore::DeleteAll() {
  if (!st.removeAll) return false;
  ResetOnExit reset{st.removeAll};
  return RunWrite(st.removeAll, "cannot delete all keys");
}

std::vector<std::string> PrefStore::Keys() const {
  std::vector<std::string> keys;
  if (!st.keys) return keys;
  ResetOnExit reset{st.keys};
  int rc;
  while ((rc = sqlite3_step(st.keys)) == SQLITE_ROW) keys.push_back(ColumnText(st.keys, 0));
  // A failure part way still returns the names read so far; the log is the only sign that the list
  // is short.
  if (rc != SQLITE_DONE) ReportError("cannot list keys");
  return keys;
}

int PrefStore::Count() const {
  if (!st.count) return 0;
  ResetOnExit reset{st.count};
  // count(*) gives one row even for an empty table, so anything but a row is an error.
  if (sqlite3_step(st.count) != SQLITE_ROW) {
    ReportError("cannot count keys");
    return 0;
  }
  return sqlite3_column_int(st.count, 0);
}

bool PrefStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
  // Once a batch has failed SQLite may have rolled it back already; a later write would then
  // commit on its own and land half a batch.
  if (batchDepth > 0 && batchFailed) return false;
  // Outside a batch SQLite commits as part of this step, so true means the write has landed.
  // Inside one it only joins the open transaction.
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  ReportError(what);
  // Stays set until the outermost batch ends, so a failure in an inner batch also sinks the
  // batches around it.
  if (batchDepth > 0) batchFailed = true;
  return false;
}

void PrefStore::BeginBatch() {
  // Outside a transaction SAVEPOINT starts one, and releasing it commits. Nested ones share the
  // name, and SQLite uses the innermost. Begin, Set a, Begin, Set b, Commit leaves depth 1 with
  // nothing landed; the second Commit lands both.
  if (st.savepoint) {
    ResetOnExit reset{st.savepoint};
    if (sqlite3_step(st.savepoint) != SQLITE_DONE) {
      ReportError("cannot start a batch");
      batchFailed = true;
    }
  } else {
    // Without a connection the batch counts as failed, which keeps CommitBatch from stepping a
    // null release statement.
    batchFailed = true;
  }
  // Goes up even after a failure, so each BeginBatch still pairs with one commit or rollback.
  ++batchDepth;
}

bool PrefStore::CommitBatch() {
  if (batchDepth == 0) {
    Log::Error("Preferences: commit without a batch in " + Where());
    return false;
  }
  if (batchFailed) {
    Log::Error("Preferences: a batch in " + Where() + " had a failed write; none of it was saved");
    // Undoes this level only and leaves batchFailed set while an outer batch is open, so that
    // one's commit fails too.
    RollbackBatch();
    return false;
  }
  int rc;
  {
    // The block ends this use of st.release before RollbackBatch steps the same statement.
    ResetOnExit reset{st.release};
    rc = sqlite3_step(st.release);
  }
  if (rc != SQLITE_DONE) {
    ReportError("cannot commit a batch; none of it was saved");
    batchFailed = true;
    RollbackBatch();
    return false;
  }
  if (--batchDepth == 0) batchFailed = false;
  return true;
}

void PrefStore::RollbackBatch() {
  // Makes a surplus rollback harmless. Rolling back an inner batch that had no failure leaves the
  // outer one usable, with its own writes intact.
  if (batchDepth == 0) return;
  if (st.rollbackTo) {
    // Either may fail when SQLite already rolled the transaction back after an error.
    {
      ResetOnExit reset{st.rollbackTo};
      sqlite3_step(st.rollbackTo);
    }
    // ROLLBACK TO undoes the writes but keeps the savepoint; the release removes it, so SQLite's
    // nesting stays level with batchDepth.
    ResetOnExit reset{st.release};
    sqlite3_step(st.release);
  }
  if (--batchDepth == 0) {
    // Autocommit still off at depth 0 means a transaction was left open; unless it is ended, later
    // writes would join it instead of committing on their own.
    if (db && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    batchFailed = false;
  }
}

}  // namespace kr
