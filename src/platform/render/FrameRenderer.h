#pragma once

#include <glm/vec2.hpp>

#include "platform/render/DebugOverlay.h"
#include "platform/render/Lighting.h"
#include "platform/render/gl/CircleFadeDrawer.h"
#include "platform/render/gl/SceneDrawer.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/UiDrawer.h"

namespace platform {

class World;

// One whole frame of a world into a framebuffer, the same with a window or
// without: the sun's shadow map, each camera in draw order into its viewport,
// after each camera the circle fades hung under it (a fade under no camera
// covers the whole screen), then the interface's canvases, then the debug
// overlay when it is shown.
//
// The world's screen size (Input::ScreenSize) must be the framebuffer's, as
// the cameras' viewports and the canvases' scale come from it.
class FrameRenderer {
 public:
  // Needs a current GL context; throws RenderError when a shader does not build.
  FrameRenderer();

  void Draw(World& world, unsigned framebuffer, glm::ivec2 size);

  Lighting lighting;
  [[nodiscard]] DebugOverlay& Overlay() noexcept { return overlay_; }
  [[nodiscard]] UiDrawer& Interface() noexcept { return ui_; }
  [[nodiscard]] const SceneDrawer& Scene() const noexcept { return scene_; }

 private:
  void DrawFades(World& world, const Camera* camera, glm::ivec2 size);

  TextureCache textures_;
  SceneDrawer scene_;
  CircleFadeDrawer fade_;
  UiDrawer ui_;
  DebugOverlay overlay_;
};

}  // namespace platform
