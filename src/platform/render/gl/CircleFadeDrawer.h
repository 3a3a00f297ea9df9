#pragma once

#include <glm/vec4.hpp>

#include "platform/render/gl/ShaderProgram.h"

namespace platform {

class Material;

// The circle wipe of a "circle_fade" material: the material's colour covers
// everything outside a circle round the middle of a screen rectangle. Its
// "dilation" sets the circle: -1 leaves the whole rectangle open, 1 closes the
// circle to nothing so the colour covers it all, and between the radius
// shrinks evenly.
class CircleFadeDrawer {
 public:
  // Needs a current GL context.
  CircleFadeDrawer();
  ~CircleFadeDrawer();
  CircleFadeDrawer(const CircleFadeDrawer&) = delete;
  CircleFadeDrawer& operator=(const CircleFadeDrawer&) = delete;

  // Over `pixelRect` (x, y, width, height from the bottom-left) of the bound framebuffer.
  void Draw(const Material& material, glm::vec4 pixelRect);

 private:
  ShaderProgram program_;
  unsigned vertexArray_ = 0;
};

}  // namespace platform
