// Where the player's data (prefs, log) and settings live on this machine.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace kr {

class DataFolder {
 public:
  static constexpr const char* kAppName = "kestrune";
  static constexpr const char* kLogFileName = "kestrune.log";

  // --data-dir, else $XDG_DATA_HOME/kestrune, else ~/.local/share/kestrune.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& flag);
  // $XDG_CONFIG_HOME/kestrune, else ~/.config/kestrune.
  static std::filesystem::path ConfigFolder();
  // Creates the folder if needed; false with `error` when it cannot be used.
  static bool Ensure(const std::filesystem::path& folder, std::string& error);

 private:
  static std::filesystem::path Home();
  // An XDG variable counts only when it holds an absolute path.
  static std::optional<std::filesystem::path> XdgVariable(const char* name);
};

}  // namespace kr
