/*
 * Sends each message in turn to stderr, the open log file and the subscribers, with one shared
 * state behind all the static functions. The two stderr switches filter stderr alone; the file and
 * the subscribers also get the plain lines.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace kr {
namespace {
struct LogState {
  std::map<int, Log::Handler> handlers;
  int nextToken = 1;
  bool toStderr = true;
  bool verbose = true;
  std::ofstream file;
};
// Built on first use, so code that logs during static initialization finds it ready.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

void Log::Info(const std::string& message) { Write(LogType::Log, message); }
void Log::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Log::Error(const std::string& message) { Write(LogType::Error, message); }

void Log::Write(LogType type, const std::string& message) {
  LogState& s = State();
  const char* prefix = type == LogType::Log ? "" : LogTypeName(type);
  if (s.toStderr && (s.verbose || type != LogType::Log)) {
    if (*prefix) std::fprintf(stderr, "[%s] %s\n", prefix, message.c_str());
    else std::fprintf(stderr, "%s\n", message.c_str());
  }
  if (s.file.is_open()) {
    if (*prefix) s.file << '[' << prefix << "] ";
    s.file << message << '\n';
    // Flushed line by line, so the file is current even if the process dies right after.
    s.file.flush();
  }
  // Copy so a handler may subscribe or unsubscribe while being called.
  std::vector<Handler> handlers;
  handlers.reserve(s.handlers.size());
  for (auto& [token, h] : s.handlers) handlers.push_back(h);
  // The stack argument is empty here. A handler unsubscribed by an earlier one in this loop is
  // still called, since the copy holds it.
  for (auto& h : handlers) h(message, std::string(), type);
}

int Log::Subscribe(Handler handler) {
  LogState& s = State();
  int token = s.nextToken++;
  s.handlers[token] = std::move(handler);
  return token;
}

void Log::Unsubscribe(int token) { State().handlers.erase(token); }

void Log::SetStderrEnabled(bool on) { State().toStderr = on; }
void Log::SetStderrVerbose(bool on) { State().verbose = on; }

void Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  std::error_code ec;
  // A failure here is not thrown; if the file then cannot be opened, Write finds it closed and
  // skips it.
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::app);
}

}  // namespace kr
