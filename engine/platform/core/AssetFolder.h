// Where the game's read-only files (settings defaults, fonts, rooms) live: found from the executable,
// so an installed copy and the build tree both work without a path compiled in.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kr {

class AssetFolder {
 public:
  static constexpr const char* kEnvironment = "KESTRUNE_ASSETS";
  // A folder counts as the assets when it holds this file.
  static constexpr const char* kMarker = "settings.json";

  // --assets DIR, else $KESTRUNE_ASSETS, else beside the executable: <bin>/../share/kestrune for an
  // installed copy, <bin>/assets for the build tree. Empty with `error` naming what was tried.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& flag, std::string& error);
  // The same search from a given executable folder and environment value, for tests.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& flag, const char* environment,
                                       const std::filesystem::path& executableDir, std::string& error);
  static bool Holds(const std::filesystem::path& folder);

  // The folder in use; resolved on first use when nobody set it.
  static const std::filesystem::path& Root();
  static void SetRoot(const std::filesystem::path& folder);
  static std::filesystem::path File(const std::string& relative) { return Root() / relative; }

 private:
  static std::filesystem::path& Current();
};

}  // namespace kr
