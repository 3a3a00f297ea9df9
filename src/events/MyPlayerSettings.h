#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::Settings {

// The build's identity as the build tooling stamps it into each platform's
// package. The game reads none of it.
class MyPlayerSettings final : public platform::Component {
 public:
  // The application's icon and logo, each the name of an image in sprites/; empty: none.
  std::string icon;
  std::string gameName = "Test project";
  std::string bundleVersion = "0.0.1";
  // The store's package name, such as "com.studio.game"; empty until a build sets it.
  std::string applicationIdentifier;
  std::string logo;

  static void Describe(platform::TypeBuilder<MyPlayerSettings>& type) {
    type.Name("MyPlayerSettings")
        .Field("icon", &MyPlayerSettings::icon)
        .Field("gameName", &MyPlayerSettings::gameName)
        .Field("bundleVersion", &MyPlayerSettings::bundleVersion)
        .Field("applicationIdentifier", &MyPlayerSettings::applicationIdentifier)
        .Field("logo", &MyPlayerSettings::logo);
  }
};

}  // namespace Tarnwick::Scripts::Settings
