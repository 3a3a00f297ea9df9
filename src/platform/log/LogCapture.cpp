/*
 * Stores message texts in memory, with reads and clears serialised against logging.
 */
#include "platform/log/LogCapture.h"

namespace platform {

std::vector<std::string> LogCapture::Lines() {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

// base_sink already holds mutex_ here, so locking it again would deadlock.
void LogCapture::sink_it_(const spdlog::details::log_msg& message) {
  lines_.emplace_back(message.payload.data(), message.payload.size());
}

}  // namespace platform
