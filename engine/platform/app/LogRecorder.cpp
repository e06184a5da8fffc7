/*
 * Subscribes to the log for its own lifetime and stores each message's text.
 */
#include "platform/app/LogRecorder.h"

#include "platform/core/Log.h"

namespace kr {

LogRecorder::LogRecorder() {
  token_ = Log::Subscribe([this](const std::string& message, const std::string&, LogType) { lines_.push_back(message); });
}

// The callback captures this, so it is removed before lines_ goes away.
LogRecorder::~LogRecorder() { Log::Unsubscribe(token_); }

size_t LogRecorder::CountContaining(std::string_view text) const {
  size_t n = 0;
  for (const std::string& line : lines_)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace kr
