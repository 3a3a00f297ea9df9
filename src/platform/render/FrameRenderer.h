#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/Lighting.h"

namespace platform {

class Camera;
class SceneDrawer;
class World;

// One whole frame of a world into a framebuffer, the same with a window or
// without: the sun's shadow map, each camera in draw order into its viewport,
// after each camera the circle fades hung under it (a fade under no camera
// covers the whole screen), then the interface's canvases.
//
// The world's screen size (Input::ScreenSize) must be the framebuffer's, as
// the cameras' viewports and the canvases' scale come from it.
class FrameRenderer {
 public:
  // Needs a current GL context; throws RenderError when a shader does not build.
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Into the GL framebuffer `framebuffer` (0: the window's) of `size` pixels.
  void Draw(World& world, unsigned framebuffer, glm::ivec2 size);

  // The light of a world that holds no Sunlight of its own.
  Lighting lighting;
  [[nodiscard]] const SceneDrawer& Scene() const noexcept;

 private:
  void DrawFades(World& world, const Camera* camera, glm::ivec2 size);

  // The GL drawers, each made on the context current at construction.
  struct Drawers;
  std::unique_ptr<Drawers> drawers_;
};

}  // namespace platform
