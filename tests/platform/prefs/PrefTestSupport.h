// Shared fixture for the preference tests: a fresh data folder and the errors logged meanwhile.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace kr::test {

// Gives each test an empty folder of its own and collects the error messages logged while the test
// runs. SetUp makes the folder and then starts listening; TearDown stops listening and then
// deletes the folder with all it holds. The helpers that look for files work on that folder, so
// they need SetUp to have run, while the static ones take a path to any file. A derived fixture
// with its own TearDown must close what it has open in the folder first and then call this one.
class PrefTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kr-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // The callback writes into this fixture, so it must be unsubscribed before the fixture is
    // destroyed.
    logToken = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Error) errors.push_back(message);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(logToken);
    // With an error_code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

 public:
  std::filesystem::path File() const { return dir / "prefs.sqlite3"; }

  // Every file in the data folder whose name starts with prefix.
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
  }

  // The main files moved aside, without their -wal/-shm companions.
  std::vector<std::filesystem::path> MovedAsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& p : FilesStartingWith("prefs.sqlite3.corrupt-")) {
      const std::string name = p.filename().string();
      if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) found.push_back(p);
    }
    return found;
  }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Runs SQL on a file directly, bypassing the store, to build damaged or foreign files.
  static void RawSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copy the text before sqlite3_free releases it, and close the database before the assert,
    // which returns from this function on failure.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  // Both parts must occur in the same message; one part in each of two messages is no match.
  bool LoggedErrorContaining(const std::string& a, const std::string& b = {}) const {
    for (const auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  std::vector<std::string> errors;
  int logToken = 0;
};

}  // namespace kr::test
