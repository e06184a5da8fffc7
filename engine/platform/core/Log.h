// The log stream: typed lines to a log file and any subscriber; to stderr warnings and worse, or all of
// them when verbose.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace kr {

enum class LogType { Log, Warning, Error, Assert, Exception };

class Log {
 public:
  using Handler = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogType type, const std::string& message);

  // Returns a token for Unsubscribe.
  static int Subscribe(Handler handler);
  static void Unsubscribe(int token);

  static void SetStderrEnabled(bool on);
  // Plain lines reach stderr only when verbose (the default, for tools and tests).
  static void SetStderrVerbose(bool on);
  // Opens (appending) the log file; an empty path closes it.
  static void SetFile(const std::filesystem::path& path);
};

const char* LogTypeName(LogType type);

}  // namespace kr
