/*
 * Chooses the data and settings folders and makes a chosen folder usable. Resolve and ConfigFolder
 * only build paths, so Ensure has to run before anything is written there.
 */
#include "platform/app/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kr {

std::filesystem::path DataFolder::Home() {
  // An empty HOME counts as unset; the password entry is tried next, and the current folder is the
  // last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

std::optional<std::filesystem::path> DataFolder::XdgVariable(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  std::filesystem::path p(v);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& flag) {
  if (flag) return *flag;
  if (auto xdg = XdgVariable("XDG_DATA_HOME")) return *xdg / kAppName;
  return Home() / ".local" / "share" / kAppName;
}

std::filesystem::path DataFolder::ConfigFolder() {
  if (auto xdg = XdgVariable("XDG_CONFIG_HOME")) return *xdg / kAppName;
  return Home() / ".config" / kAppName;
}

bool DataFolder::Ensure(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The reason is the creation's: a later look at the missing folder would only say it is missing.
  std::error_code look;
  // Success is judged by the folder being there, not by what create_directories returned, because
  // that call also returns false when the folder already exists.
  if (std::filesystem::is_directory(folder, look)) return true;
  std::string why = std::filesystem::exists(folder, look) ? "not a folder" : ec ? ec.message() : "not a folder";
  error = "cannot use the data folder " + folder.string() + ": " + why;
  return false;
}

}  // namespace kr
