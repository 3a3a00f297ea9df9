#pragma once

#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"
#include "shared/LevelShared.h"

namespace gametest {

// A level controller reduced to what the actors and effects read of it: that
// it is there, and where the last target hit went in.
class LevelStandIn final : public LevelShared {
 public:
  glm::vec3 hitPoint{0.0f};

  [[nodiscard]] LevelProgress Progress() const noexcept override { return {}; }
  [[nodiscard]] glm::vec3 ReturnHitPoint() const noexcept override { return hitPoint; }

  static void Describe(platform::TypeBuilder<LevelStandIn>& type) { type.Name("LevelStandIn"); }
};

}  // namespace gametest
