/*
 * Checks where the data directory lands for different values of XDG_DATA_HOME and HOME. Each test
 * changes the process environment through scoped objects, calls DefaultDataDirectory while they
 * live, and gets the old values back when they go out of scope.
 */
#include "platform/store/DataDirectory.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Sets or clears one environment variable for the length of a test and puts
// back what was there before.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv or unsetenv may invalidate the text getenv points to.
    // An unset variable leaves old_ empty, which is different from one set to an empty string.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Environment {
  const char* dataHome;  // null: unset
  const char* home;
  const char* expected;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeThenHome) {
  const Environment cases[] = {
      {"/data", "/home/ann", "/data/sniper"},
      {"/data/", "/home/ann", "/data/sniper"},
      {"", "/home/ann", "/home/ann/.local/share/sniper"},
      {nullptr, "/home/ann", "/home/ann/.local/share/sniper"},
  };
  for (const Environment& environment : cases) {
    // Rebuilt for each case and undone in reverse order at the end of the pass, so no case sees
    // the values of another.
    const ScopedVariable dataHome("XDG_DATA_HOME", environment.dataHome);
    const ScopedVariable home("HOME", environment.home);
    EXPECT_EQ(DefaultDataDirectory("sniper").lexically_normal(), environment.expected)
        << "XDG_DATA_HOME=" << (environment.dataHome ? environment.dataHome : "(unset)");
  }
}

TEST(DataDirectoryTest, WithoutHomeUsesTheAccountsHomeDirectory) {
  const ScopedVariable dataHome("XDG_DATA_HOME", nullptr);
  const ScopedVariable home("HOME", nullptr);
  const std::filesystem::path directory = DefaultDataDirectory("sniper");
  EXPECT_TRUE(directory.is_absolute()) << directory;
  // The account's home differs between machines, so just the shape of the path is checked.
  EXPECT_EQ(directory.filename(), "sniper");
  EXPECT_EQ(directory.parent_path().filename(), "share");
}

}  // namespace
}  // namespace platform
