#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Lighting.h"

namespace platform {

class World;

// The sun and the ambient light one scene is lit by, so a place can be a dusk,
// a night or a snowy noon. In a scene:
//   {"type": "Sunlight", "direction": [0.6, -0.3, 0.7], "color": [0.9, 0.55, 0.35, 1],
//    "ambient": [0.32, 0.28, 0.38, 1], "shadows": true}
// The defaults are the renderer's own day light.
class Sunlight final : public Component {
 public:
  static void Describe(TypeBuilder<Sunlight>& type);

  // The first enabled sunlight on an active object lights the frame; a world
  // without one keeps `fallback`. The shadows' reach is always the fallback's,
  // as it belongs to the camera's view rather than to the place.
  [[nodiscard]] static Lighting For(const World& world, const Lighting& fallback);

  // The way the sunlight travels; need not be unit length (one of no length is
  // taken as straight down, since a sun must shine from somewhere).
  glm::vec3 direction = Lighting{}.sunDirection;
  Color color = Lighting{}.sunColor;
  Color ambient = Lighting{}.ambientColor;
  bool shadows = Lighting{}.shadows;
};

}  // namespace platform
