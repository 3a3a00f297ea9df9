/*
 * Checks how the build switches travel between the key-value store and the component. Adding the
 * component reads the switches from the store of the fixture's world, and Save writes them back,
 * so a test must store its values before it calls AddSettings.
 */
#include "analytics/MyBuildSettings.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::Settings {
namespace {

class MyBuildSettingsTest : public gametest::GameTest {
 protected:
  // Each call makes a new object with its own component, so a second call in one test gives a
  // fresh reader of the same store.
  MyBuildSettings& AddSettings() { return world_.CreateObject("Build").AddComponent<MyBuildSettings>(); }
};

TEST_F(MyBuildSettingsTest, OnlyAStoredOneSwitchesOn) {
  platform::KeyValueStore& store = world_.Store();
  store.SetInt("BuildSettings: iOs", 1);
  // A 2 is not zero, yet it leaves the switch off: the integer must be exactly 1.
  store.SetInt("BuildSettings: android", 2);
  store.SetString("BuildSettings: remoteConfig", "1");
  store.SetInt("BuildSettings: androidBannerAdNetwork", 1);

  const MyBuildSettings& settings = AddSettings();

  EXPECT_TRUE(settings.iOs);
  EXPECT_FALSE(settings.android);
  EXPECT_FALSE(settings.remoteConfig) << "a string is not the integer 1";
  EXPECT_TRUE(settings.androidBannerAdNetwork);
  EXPECT_FALSE(settings.iOsBannerAdNetwork);
}

TEST_F(MyBuildSettingsTest, SaveWritesEverySwitchAsOneOrZeroAndLoadReadsThemBack) {
  MyBuildSettings& settings = AddSettings();
  settings.remoteConfig = true;
  settings.iOsAttribution = true;
  settings.Save();

  const platform::KeyValueStore& store = world_.Store();
  // Two switches were set, so 21 entries show that those left false are written too.
  EXPECT_EQ(store.Entries().size(), 21U);
  // The fallback of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(store.GetInt("BuildSettings: remoteConfig", -1), 1);
  EXPECT_EQ(store.GetInt("BuildSettings: iOsAttribution", -1), 1);
  EXPECT_EQ(store.GetInt("BuildSettings: androidAttribution", -1), 0);

  const MyBuildSettings& copy = AddSettings();
  EXPECT_TRUE(copy.remoteConfig);
  EXPECT_TRUE(copy.iOsAttribution);
  EXPECT_FALSE(copy.androidAttribution);
}

}  // namespace
}  // namespace Tarnwick::Scripts::Settings
