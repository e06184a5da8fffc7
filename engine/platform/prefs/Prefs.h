// The game's preferences: one process-wide PrefStore behind static calls.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefBatch.h"
#include "platform/prefs/PrefStore.h"

namespace kr {

// Before Open (and after Close) there is no file: Get gives the default and Set keeps the value
// in memory, so code that saves settings can be tested without a data folder. Open drops those
// values and reads the file; see PrefStore for what happens to a bad file.
class Prefs {
 public:
  // A multi-key save as one transaction: Prefs::Transaction save; Prefs::SetInt(...); save.Commit();
  class Transaction : public PrefBatch {
   public:
    Transaction() : PrefBatch(Store()) {}
  };

  // Opens dataDir/prefs.sqlite3, creating the folders.
  static PrefStore::OpenResult Open(const std::filesystem::path& dataDir) { return Store().Open(dataDir); }
  static void Close() { Store().Close(); }
  static bool IsPersistent() { return Store().IsPersistent(); }

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
  static bool DeleteAll() { return Store().DeleteAll(); }
  static std::vector<std::string> Keys() { return Store().Keys(); }
  static int Count() { return Store().Count(); }

  static PrefStore& Store();
};

}  // namespace kr
