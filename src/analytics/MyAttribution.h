#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::MyAnalytics {

// Starts the install-attribution service before its first frame. Conversions
// are reported to this component's object, by name; the game does not use them.
class MyAttribution final : public platform::Component {
 public:
  // The setting that holds the developer key.
  static constexpr const char* kDevKeySetting = "attribution.devKey";

  // Developer key of the attribution service, read from the settings when the
  // component is created; empty when they have none. Never set in scenes.
  std::string devKey;
  // App id for iOS builds; the Android build does not read it. Default "Number Only".
  std::string appIdIOs = "Number Only";
  // Turns on the service's debug logging. Default false.
  bool isDebug = false;
  // The service is started by whoever fetches the remote configuration,
  // through Init, instead of at start-up. Default false.
  bool remoteConfig = false;

  // Hands the key and the debug switch to the service, then starts it. With no
  // key the service refuses to start and says so.
  void Init();

  static void Describe(platform::TypeBuilder<MyAttribution>& type) {
    type.Name("MyAttribution")
        .Field("appIdIOs", &MyAttribution::appIdIOs)
        .Field("isDebug", &MyAttribution::isDebug)
        .Field("remoteConfig", &MyAttribution::remoteConfig)
        .Operation("Init", &MyAttribution::Init);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
};

}  // namespace Tarnwick::Scripts::MyAnalytics
