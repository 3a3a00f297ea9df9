#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::MyAnalytics {

// Starts the social service that takes the game's app events, and records an
// app activation once it is up. A second copy finds it initialised and only
// records the activation.
class MySocialAnalytics final : public platform::Component {
 public:
  // Runs when the service's initialisation has finished, successfully or not.
  void InitCallback();

  static void Describe(platform::TypeBuilder<MySocialAnalytics>& type) {
    type.Name("MySocialAnalytics").Operation("InitCallback", &MySocialAnalytics::InitCallback);
  }

 protected:
  void OnCreated() override;
};

}  // namespace Tarnwick::Scripts::MyAnalytics
