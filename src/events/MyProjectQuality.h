#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace Tarnwick::Scripts::Settings {

// Marks the project's quality preset, which the build tooling reads; the game holds nothing in it.
class MyProjectQuality final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<MyProjectQuality>& type) { type.Name("MyProjectQuality"); }
};

}  // namespace Tarnwick::Scripts::Settings
