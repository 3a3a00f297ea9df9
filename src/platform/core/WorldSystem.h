#pragma once

namespace platform {

class World;

// The places in the frame where engine systems (physics, tweens, animation,
// drawing) do their work.
enum class FrameStage {
  FixedStep,  // step 3, once per fixed step of game time
  Interface,  // step 5, before the each-frame hooks: the interface's pointer events
  Tweens,     // step 6, after routines and delayed calls
  Animation,  // step 7
  Effects,    // step 8, after the after-all hooks: particles and trails, which follow every move
  Render,     // step 10, skipped headless
};

// An engine system that the world steps at its stage of every frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Step(World& world) = 0;
};

}  // namespace platform
