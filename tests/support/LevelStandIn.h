#pragma once

#include <glm/vec3.hpp>

#include "platform/core/TypeBuilder.h"
#include "shared/LevelShared.h"

namespace gametest {

// A level controller reduced to what the actors, effects and shops read of it:
// that it is there, where the last target hit went in, and its next-level
// buttons (none).
class LevelStandIn final : public LevelShared {
 public:
  glm::vec3 hitPoint{0.0f};

  [[nodiscard]] LevelProgress Progress() const noexcept override { return {}; }
  [[nodiscard]] glm::vec3 ReturnHitPoint() const noexcept override { return hitPoint; }
  [[nodiscard]] platform::Handle<platform::GameObject> NextLevelButtons() const noexcept override { return nullptr; }

  static void Describe(platform::TypeBuilder<LevelStandIn>& type) { type.Name("LevelStandIn"); }
};

}  // namespace gametest
