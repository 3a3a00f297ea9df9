/*
 * Registers the sunlight's scene fields and turns the first active sunlight of a world into the
 * lighting of a frame.
 */
#include "platform/render/Sunlight.h"

#include <glm/geometric.hpp>

#include "platform/core/World.h"

namespace platform {
namespace {

constexpr float kShortestDirection = 1e-6f;

}  // namespace

void Sunlight::Describe(TypeBuilder<Sunlight>& type) {
  type.Name("Sunlight")
      .Field("direction", &Sunlight::direction)
      .Field("color", &Sunlight::color)
      .Field("ambient", &Sunlight::ambient)
      .Field("shadows", &Sunlight::shadows);
}

Lighting Sunlight::For(const World& world, const Lighting& fallback) {
  for (const Sunlight* sun : world.FindAll<Sunlight>()) {
    if (!sun->IsActiveAndEnabled()) continue;
    // Starts from the fallback, so what a sunlight does not set, such as the shadows' reach,
    // carries over.
    Lighting lighting = fallback;
    // A direction of (0, 0, 0) becomes straight down; one above the limit is passed on without
    // being normalised.
    lighting.sunDirection =
        glm::length(sun->direction) > kShortestDirection ? sun->direction : glm::vec3(0.0f, -1.0f, 0.0f);
    lighting.sunColor = sun->color;
    lighting.ambientColor = sun->ambient;
    lighting.shadows = sun->shadows;
    return lighting;
  }
  return fallback;
}

}  // namespace platform
