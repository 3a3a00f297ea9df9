#pragma once

#include <array>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::Settings {

// The build's switches: which outside services each platform's build carries.
// The build tooling saves them and turns each switched-on service into a
// conditional-compilation symbol; the game itself only loads them, and since
// nothing in the game writes them they all load as off. Each is kept in the
// store under "BuildSettings: " and its field name, as 1 for on and 0 for off.
// Every switch defaults to false.
class MyBuildSettings final : public platform::Component {
 public:
  static constexpr const char* kKeyPrefix = "BuildSettings: ";

  bool remoteConfig = false;  // the services are started after the remote configuration arrives

  bool iOs = false;  // the switches below apply to the iOS build
  bool iOsMediation = false;
  bool iOsEventAnalytics = false;
  bool iOsSocialAnalytics = false;
  bool iOsAttribution = false;
  bool iOsInstallTracker = false;
  bool iOsSessionAnalytics = false;
  bool iOsRevenueAnalytics = false;
  bool iOsVideoAdNetwork = false;
  bool iOsBannerAdNetwork = false;

  bool android = false;  // the switches below apply to the Android build
  bool androidMediation = false;
  bool androidEventAnalytics = false;
  bool androidSocialAnalytics = false;
  bool androidAttribution = false;
  bool androidInstallTracker = false;
  bool androidSessionAnalytics = false;
  bool androidRevenueAnalytics = false;
  bool androidVideoAdNetwork = false;
  bool androidBannerAdNetwork = false;

  // Reads every switch: stored 1 is on, anything else or nothing is off.
  void Load();
  void Save();

  static void Describe(platform::TypeBuilder<MyBuildSettings>& type) {
    type.Name("MyBuildSettings");
    for (const auto& [name, member] : kSwitches) type.Field(name, member);
    type.Operation("Load", &MyBuildSettings::Load).Operation("Save", &MyBuildSettings::Save);
  }

 protected:
  void OnCreated() override;

 private:
  using Switch = std::pair<const char*, bool MyBuildSettings::*>;
  // One table for the scene fields and the store keys, so the two never drift apart.
  static constexpr std::array<Switch, 21> kSwitches{{
      {"remoteConfig", &MyBuildSettings::remoteConfig},
      {"iOs", &MyBuildSettings::iOs},
      {"iOsMediation", &MyBuildSettings::iOsMediation},
      {"iOsEventAnalytics", &MyBuildSettings::iOsEventAnalytics},
      {"iOsSocialAnalytics", &MyBuildSettings::iOsSocialAnalytics},
      {"iOsAttribution", &MyBuildSettings::iOsAttribution},
      {"iOsInstallTracker", &MyBuildSettings::iOsInstallTracker},
      {"iOsSessionAnalytics", &MyBuildSettings::iOsSessionAnalytics},
      {"iOsRevenueAnalytics", &MyBuildSettings::iOsRevenueAnalytics},
      {"iOsVideoAdNetwork", &MyBuildSettings::iOsVideoAdNetwork},
      {"iOsBannerAdNetwork", &MyBuildSettings::iOsBannerAdNetwork},
      {"android", &MyBuildSettings::android},
      {"androidMediation", &MyBuildSettings::androidMediation},
      {"androidEventAnalytics", &MyBuildSettings::androidEventAnalytics},
      {"androidSocialAnalytics", &MyBuildSettings::androidSocialAnalytics},
      {"androidAttribution", &MyBuildSettings::androidAttribution},
      {"androidInstallTracker", &MyBuildSettings::androidInstallTracker},
      {"androidSessionAnalytics", &MyBuildSettings::androidSessionAnalytics},
      {"androidRevenueAnalytics", &MyBuildSettings::androidRevenueAnalytics},
      {"androidVideoAdNetwork", &MyBuildSettings::androidVideoAdNetwork},
      {"androidBannerAdNetwork", &MyBuildSettings::androidBannerAdNetwork},
  }};

  [[nodiscard]] static std::string KeyOf(const char* name) { return kKeyPrefix + std::string(name); }
};

}  // namespace Tarnwick::Scripts::Settings
