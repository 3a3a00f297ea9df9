#pragma once

#include <string_view>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "platform/log/Log.h"

namespace platform {

// The log as one module of the game writes to it: every line starts with the
// module's name and ": " ("store: [store.sqlite] could not save ..."), so a
// class names its module once, where it makes its view, instead of in each
// message. A view is a pointer and a name; it does not own the log, which must
// outlive it. The name must outlive the view too: pass a literal.
class ModuleLog {
 public:
  ModuleLog(Log& log, std::string_view module) noexcept : log_(&log), module_(module) {}

  template <class... Args>
  void Info(spdlog::format_string_t<Args...> format, Args&&... args) const {
    log_->Info("{}: {}", module_, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void Warn(spdlog::format_string_t<Args...> format, Args&&... args) const {
    log_->Warn("{}: {}", module_, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  void Error(spdlog::format_string_t<Args...> format, Args&&... args) const {
    log_->Error("{}: {}", module_, fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  Log* log_;
  std::string_view module_;
};

}  // namespace platform
