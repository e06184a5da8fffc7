/*
 * Finds the folder that holds the assets, known by a marker file, and remembers it. Resolve tries
 * the flag, then the environment variable, then two places near the executable. Root resolves on
 * first use, without a flag, unless SetRoot has stored a folder already.
 */
#include "platform/core/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace kr {

namespace {

std::filesystem::path ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  // SDL hands over ownership of the string, so it is freed once the path has its copy.
  SDL_free(base);
  return dir;
}

}  // namespace

bool AssetFolder::Holds(const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error code a folder that cannot be examined counts as not holding the assets instead
  // of throwing.
  return !folder.empty() && std::filesystem::is_regular_file(folder / kMarker, ec);
}

std::filesystem::path AssetFolder::Resolve(const std::optional<std::filesystem::path>& flag, std::string& error) {
  return Resolve(flag, std::getenv(kEnvironment), ExecutableDir(), error);
}

std::filesystem::path AssetFolder::Resolve(const std::optional<std::filesystem::path>& flag, const char* environment,
                                           const std::filesystem::path& executableDir, std::string& error) {
  auto absolute = [](const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path a = std::filesystem::weakly_canonical(p, ec);
    // Falls back to the path as given when it cannot be made canonical.
    return ec ? p : a;
  };
  // An explicit choice that does not hold the assets is an error, not a reason to look elsewhere.
  if (flag) {
    if (Holds(*flag)) return absolute(*flag);
    error = "--assets " + flag->string() + ": no " + kMarker + " there";
    return {};
  }
  // A variable set to nothing counts as unset.
  if (environment && *environment) {
    if (Holds(environment)) return absolute(environment);
    error = std::string("$") + kEnvironment + "=" + environment + ": no " + kMarker + " there";
    return {};
  }
  std::vector<std::filesystem::path> tried;
  if (!executableDir.empty()) {
    for (const std::filesystem::path& candidate :
         {executableDir / ".." / "share" / "kestrune", executableDir / "assets"}) {
      if (Holds(candidate)) return absolute(candidate);
      tried.push_back(candidate.lexically_normal());
    }
  }
  error = "cannot find the game's assets (";
  for (size_t i = 0; i < tried.size(); ++i) error += (i ? ", " : "") + tried[i].string();
  // The list is empty only when the executable's folder was, since each failed candidate is added
  // to it.
  error += tried.empty() ? "the executable's folder is unknown" : "";
  error += "); pass --assets DIR or set $" + std::string(kEnvironment);
  return {};
}

std::filesystem::path& AssetFolder::Current() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static std::filesystem::path root;
  return root;
}

const std::filesystem::path& AssetFolder::Root() {
  std::filesystem::path& root = Current();
  // Empty means not resolved yet, so storing an empty folder makes the next call search again.
  if (root.empty()) {
    std::string error;
    root = Resolve(std::nullopt, error);
    if (root.empty()) {
      Log::Error(error);
      root = ".";  // every read then fails with the file's name, and the error above says why
    }
  }
  return root;
}

void AssetFolder::SetRoot(const std::filesystem::path& folder) { Current() = folder; }

}  // namespace kr
