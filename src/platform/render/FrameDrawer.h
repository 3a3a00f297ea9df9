#pragma once

namespace platform {

class World;

// What draws a world's frame at its last step (FrameStage::Render): the
// window's loop, or an offscreen screenshot. A world without one draws
// nothing, which keeps headless runs free of GL.
class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;
  virtual void DrawFrame(World& world) = 0;
};

}  // namespace platform
