#include "platform/log/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/log/LogCapture.h"

namespace platform {
namespace {

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e %^%l%$ %v";

}  // namespace

Log::Log() : Log(Options{}) {}

Log::Log(const Options& options) {
  std::vector<spdlog::sink_ptr> sinks;
  if (options.toStandardError) {
    auto standardError = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    standardError->set_pattern(kPattern);
    sinks.push_back(std::move(standardError));
  }
  if (!options.filePath.empty()) {
    // spdlog would make every missing folder on the way: a mistyped path is
    // refused instead, as every other file the game writes is.
    const std::filesystem::path folder = std::filesystem::path(options.filePath).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      throw spdlog::spdlog_ex("no folder " + folder.string() + " to write " + options.filePath +
                              " in (the log makes no folders)");
    }
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(options.filePath, false);
    file->set_pattern(kPattern);
    sinks.push_back(std::move(file));
  }
  if (options.capture) {
    capture_ = std::make_shared<LogCapture>();
    sinks.push_back(capture_);
  }
  logger_ = std::make_shared<spdlog::logger>("game", sinks.begin(), sinks.end());
  logger_->set_level(spdlog::level::info);
  // After a crash the log may be the only record of what happened, so nothing
  // worth reading is left sitting in a buffer.
  logger_->flush_on(spdlog::level::info);
}

Log::~Log() = default;

std::vector<std::string> Log::CapturedLines() const {
  if (!capture_) return {};
  return capture_->Lines();
}

bool Log::Captured(std::string_view text) const {
  const std::vector<std::string> lines = CapturedLines();
  return std::any_of(lines.begin(), lines.end(),
                     [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

void Log::ClearCaptured() {
  if (capture_) capture_->Clear();
}

}  // namespace platform
