/*
 * Builds the path from environment variables first and the account entry last; an empty string
 * means "no answer", so an unset variable and an empty one are treated alike.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string AccountHome() {
  const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing account entry still returns 0, with a null result. The home path points into buffer,
  // so it must be copied out before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return "";
  return found->pw_dir;
}

}  // namespace

fs::path DefaultDataDirectory(std::string_view gameName) {
  const std::string dataHome = Environment("XDG_DATA_HOME");
  if (!dataHome.empty()) return fs::path(dataHome) / gameName;
  std::string home = Environment("HOME");
  if (home.empty()) home = AccountHome();
  return fs::path(home) / ".local" / "share" / gameName;
}

}  // namespace platform
