// Keeps every log message written while it lives, for log.count and log.last.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  size_t Count() const { return lines_.size(); }
  size_t CountContaining(std::string_view text) const;
  // The latest message; empty when nothing was logged.
  std::string Last() const { return lines_.empty() ? std::string() : lines_.back(); }

 private:
  int token_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace kr
