#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/logger.h>

namespace platform {

class LogCapture;

// The game's diagnostic log. Lines always go to standard error (unless made
// quiet for tests); a file can be added, and a capture keeps lines in memory
// for tests. Each Log owns its own spdlog logger: nothing is registered globally.
// A module writes through a ModuleLog, which puts the module's name before
// each of its lines.
class Log {
 public:
  struct Options {
    bool toStandardError = true;
    // Appended to; empty: no file. The {} lets a designated initialiser leave
    // it out without a missing-initializer warning.
    std::string filePath{};
    bool capture = false;  // keep every line in memory (see CapturedLines)
  };

  // Standard error only.
  Log();
  // Throws spdlog::spdlog_ex, naming the file, when the file cannot be opened
  // or its folder is not there (no folder is made for it).
  explicit Log(const Options& options);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  template <class... Args>
  void Info(spdlog::format_string_t<Args...> format, Args&&... args) {
    logger_->info(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void Warn(spdlog::format_string_t<Args...> format, Args&&... args) {
    logger_->warn(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  void Error(spdlog::format_string_t<Args...> format, Args&&... args) {
    logger_->error(format, std::forward<Args>(args)...);
  }

  // The message text of every line logged since the capture began (empty
  // without Options::capture), oldest first, without time stamp or level.
  [[nodiscard]] std::vector<std::string> CapturedLines() const;
  // True when some captured line contains the text.
  [[nodiscard]] bool Captured(std::string_view text) const;
  void ClearCaptured();

  [[nodiscard]] spdlog::logger& Logger() noexcept { return *logger_; }

 private:
  std::shared_ptr<LogCapture> capture_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace platform
