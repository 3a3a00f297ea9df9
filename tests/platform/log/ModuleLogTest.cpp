/*
 * Checks what a ModuleLog adds to the lines it passes on to the Log it is built on. One test has
 * two modules and the bare Log write to one captured Log, so the lines can be compared whole and
 * in order. The other goes through a log file, where the level stands in front of the module's
 * name.
 */
#include "platform/log/ModuleLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ModuleLogTest, EveryLineStartsWithTheModuleOnceAndKeepsItsArgumentsAsTheyAre) {
  Log log(Log::Options{.toStandardError = false, .capture = true});
  const ModuleLog store(log, "store");
  const ModuleLog scenes(log, "scenes");

  store.Info("opened {} entries", 3);
  scenes.Warn("\"{}\" could not be loaded; \"{}\" is played in its place", "level9", "level8");
  // An argument that looks like a format is text, not a second format.
  store.Error("[{}] could not save \"{}\"", "store.sqlite", "{}{:x}");
  // The text is formatted even with no arguments, so the doubled braces come out single.
  scenes.Info("no arguments, {{braces}} written as the format says");
  log.Info("a line of no module");

  EXPECT_THAT(log.CapturedLines(),
              ElementsAre("store: opened 3 entries",
                          "scenes: \"level9\" could not be loaded; \"level8\" is played in its place",
                          "store: [store.sqlite] could not save \"{}{:x}\"",
                          "scenes: no arguments, {braces} written as the format says", "a line of no module"));
}

TEST(ModuleLogTest, EachCallKeepsItsLevel) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "ModuleLogTest_levels.log";
  // Lines left by an earlier run would satisfy the substring checks below.
  std::filesystem::remove(path);
  {
    // The inner block destroys the Log before the file is read back.
    Log log(Log::Options{.toStandardError = false, .filePath = path.string()});
    const ModuleLog bot(log, "bot");
    bot.Info("level {} won", 1);
    bot.Warn("no clean shot");
    bot.Error("stuck");
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_THAT(text.str(), HasSubstr("info bot: level 1 won"));
  EXPECT_THAT(text.str(), HasSubstr("warning bot: no clean shot"));
  EXPECT_THAT(text.str(), HasSubstr("error bot: stuck"));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
