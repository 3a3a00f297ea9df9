#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

// Spins its object at a steady rate on game time; the level's win backdrop
// turns with one.
class Rotator final : public platform::Component {
 public:
  // Degrees per second about the object's own x, y and z axes.
  glm::vec3 angle{0.0f};

  static void Describe(platform::TypeBuilder<Rotator>& type) { type.Name("Rotator").Field("angle", &Rotator::angle); }

 protected:
  void OnFrame() override { GetTransform().Rotate(angle * GetWorld().GetTime().DeltaTime()); }
};
