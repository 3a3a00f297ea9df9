#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::MyAnalytics {

// Holds the publisher key of the install-tracking service, which this game
// does not start.
class MyInstallTracker final : public platform::Component {
 public:
  // The setting that holds the publisher key.
  static constexpr const char* kPublisherKeySetting = "installTracker.publisherKey";

  // Publisher key of the install-tracking service, read from the settings when
  // the component is created; empty when they have none. Never set in scenes.
  std::string publisherKey;

  static void Describe(platform::TypeBuilder<MyInstallTracker>& type) { type.Name("MyInstallTracker"); }

 protected:
  void OnCreated() override;
};

}  // namespace Tarnwick::Scripts::MyAnalytics
