/*
 * Checks the log's two testable outputs, the lines it captures in memory and the file it writes.
 * Standard error is switched off throughout, and each test turns on only the output it needs. The
 * file tests work in the temporary folder and clear their paths first, because the log appends and
 * leftovers from an earlier run could decide the result.
 */
#include "platform/log/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Capture and the file path keep their defaults here, so a test adds just the one it is about.
Log::Options Quiet() {
  Log::Options options;
  options.toStandardError = false;
  return options;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogTest, CaptureKeepsMessageTextOfEveryLevelInOrder) {
  Log::Options options = Quiet();
  options.capture = true;
  Log log(options);

  log.Info("loaded {} objects", 12);
  log.Warn("store: key {} unreadable", "\"owned\"");
  log.Error("gone");

  // Captured lines hold the formatted text alone, without the level word that the file lines
  // carry.
  EXPECT_THAT(log.CapturedLines(), ElementsAre("loaded 12 objects", "store: key \"owned\" unreadable", "gone"));
  EXPECT_TRUE(log.Captured("key \"owned\""));
  EXPECT_FALSE(log.Captured("missing"));

  log.ClearCaptured();
  EXPECT_TRUE(log.CapturedLines().empty());
  log.Info("after");
  EXPECT_THAT(log.CapturedLines(), ElementsAre("after"));
}

TEST(LogTest, WithoutCaptureNothingIsKept) {
  Log log(Quiet());
  log.Info("hello");
  EXPECT_TRUE(log.CapturedLines().empty());
  EXPECT_FALSE(log.Captured("hello"));
}

TEST(LogTest, FileSinkWritesAtOnceAndAppendsAcrossLogs) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "LogTest_file.log";
  // Text left by an earlier run would satisfy the checks below even if this run wrote nothing.
  std::filesystem::remove(path);
  Log::Options options = Quiet();
  options.filePath = path.string();

  {
    Log first(options);
    first.Info("first run");
    // Flushed on every line: readable while the log is still open.
    EXPECT_THAT(ReadAll(path), HasSubstr("info first run"));
  }
  {
    Log second(options);
    second.Warn("second run");
  }

  const std::string text = ReadAll(path);
  EXPECT_THAT(text, HasSubstr("info first run"));
  EXPECT_THAT(text, HasSubstr("warning second run"));
  // Finding the first run before the second shows that the second log added to the file instead of
  // replacing it.
  EXPECT_LT(text.find("first run"), text.find("second run"));
  std::filesystem::remove(path);
}

TEST(LogTest, UnopenableFileThrowsNamingIt) {
  // spdlog creates missing folders, so block the path with a regular file.
  const std::filesystem::path blocker = std::filesystem::path(::testing::TempDir()) / "LogTest_blocker";
  std::filesystem::remove_all(blocker);
  // The temporary stream closes at the end of this statement, so the regular file is in place
  // before the log tries to use it as a folder.
  std::ofstream(blocker) << "not a folder";
  Log::Options options = Quiet();
  options.filePath = (blocker / "game.log").string();

  try {
    Log log(options);
    // Reached only if the constructor did not throw; without it the test would pass when no error
    // came.
    ADD_FAILURE() << "expected the open to fail";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), HasSubstr("game.log"));
  }
  std::filesystem::remove(blocker);
}

TEST(LogTest, AFileInAFolderThatIsNotThereIsRefusedAndNoFolderIsMade) {
  const std::filesystem::path missing = std::filesystem::path(::testing::TempDir()) / "LogTest_missing";
  std::filesystem::remove_all(missing);
  Log::Options options = Quiet();
  // Two folder levels are absent, and the message names the direct parent of the file, not the
  // topmost missing one.
  options.filePath = (missing / "logs" / "game.log").string();

  try {
    Log log(options);
    ADD_FAILURE() << "expected the open to fail";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), HasSubstr("no folder " + (missing / "logs").string() + " to write " +
                                        options.filePath + " in"));
  }
  // The refusal has to come before any folder is created, so even the outer one must still be
  // absent.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace platform
