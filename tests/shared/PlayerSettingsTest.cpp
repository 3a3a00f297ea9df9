/*
 * Checks how PlayerSettings::IsOn turns whatever a store holds under a switch's key into on or
 * off, and which line it logs when the value is not a plain 0 or 1.
 */
#include "shared/PlayerSettings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "shared/StoreKeys.h"

namespace {

// Saves from older builds, or damaged ones, must still leave each switch
// plainly on or off, and say in the log what was read instead.
TEST(PlayerSettingsTest, AStoredValueIsReadAsASwitchWithALineForABadOne) {
  struct Case {
    const char* what;
    void (*write)(platform::KeyValueStore&);
    bool on;
    std::string logged;  // empty: nothing logged
  };
  // Whole numbers are pulled to the nearer of 0 and 1, so 7 reads as on and -3 as off. A value of
  // another type is not converted: the text "1" and the float 1.0 both read as off. A missing key
  // is normal and logs nothing.
  const std::vector<Case> cases = {
      {"missing", [](platform::KeyValueStore&) {}, false, ""},
      {"on", [](platform::KeyValueStore& s) { s.SetInt(store_key::kReducedMotion, 1); }, true, ""},
      {"off", [](platform::KeyValueStore& s) { s.SetInt(store_key::kReducedMotion, 0); }, false, ""},
      {"too high", [](platform::KeyValueStore& s) { s.SetInt(store_key::kReducedMotion, 7); }, true,
       "the stored \"ReducedMotion\" 7 is not 0 or 1; it is read as 1"},
      {"negative", [](platform::KeyValueStore& s) { s.SetInt(store_key::kReducedMotion, -3); }, false,
       "the stored \"ReducedMotion\" -3 is not 0 or 1; it is read as 0"},
      {"a text", [](platform::KeyValueStore& s) { s.SetString(store_key::kReducedMotion, "1"); }, false,
       "the stored \"ReducedMotion\" is not a whole number; it is read as 0"},
      {"a float", [](platform::KeyValueStore& s) { s.SetFloat(store_key::kReducedMotion, 1.0f); }, false,
       "the stored \"ReducedMotion\" is not a whole number; it is read as 0"},
  };
  for (const Case& stored : cases) {
    // A new log and store for each case, so that neither a line nor a value from an earlier one
    // can decide the result.
    platform::Log log(platform::Log::Options{.toStandardError = false, .capture = true});
    platform::MemoryStore store;
    stored.write(store);
    EXPECT_EQ(PlayerSettings::IsOn(store, store_key::kReducedMotion, &log), stored.on) << stored.what;
    if (stored.logged.empty()) {
      EXPECT_TRUE(log.CapturedLines().empty()) << stored.what;
    } else {
      EXPECT_TRUE(log.Captured(stored.logged)) << stored.what;
    }
  }
}

}  // namespace
