#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::Settings {

// The build's graphics quality switch. The renderer has one quality only, so
// applying the settings changes nothing.
class MyQualitySettings final : public platform::Component {
 public:
  void ApplySettings() {}

  static void Describe(platform::TypeBuilder<MyQualitySettings>& type) {
    type.Name("MyQualitySettings").Operation("ApplySettings", &MyQualitySettings::ApplySettings);
  }
};

}  // namespace Tarnwick::Scripts::Settings
