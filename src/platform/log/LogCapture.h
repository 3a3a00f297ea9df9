#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace platform {

// An spdlog sink that keeps the message text of every line it receives, so a
// test can check what the game reported without parsing time stamps or levels.
class LogCapture : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // A copy, taken under the sink's lock, oldest line first.
  [[nodiscard]] std::vector<std::string> Lines();
  void Clear();

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override {}

 private:
  std::vector<std::string> lines_;
};

}  // namespace platform
