#pragma once

#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Animation;
class Animator;

// Step 7 of the frame: advances every switched-on state machine (in the order
// they were switched on), then every playing legacy animation, by the frame's
// game time, setting their poses and firing their clip events. It also holds
// the world's parsed clips and controllers.
class AnimationSystem final : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : library_(world) {}

  // The world's animation system, made on first use.
  [[nodiscard]] static AnimationSystem& Of(World& world) {
    return world.SystemOf<AnimationSystem>(FrameStage::Animation);
  }

  [[nodiscard]] AnimationLibrary& Library() noexcept { return library_; }

  // Components join while switched on.
  void Add(Animator& animator);
  void Remove(const Animator& animator);
  void Add(Animation& animation);
  void Remove(const Animation& animation);

  void Step(World& world) override;

 private:
  template <class T>
  static void AdvanceAll(const std::vector<Handle<T>>& members, float delta);

  AnimationLibrary library_;
  std::vector<Handle<Animator>> animators_;
  std::vector<Handle<Animation>> animations_;
};

}  // namespace platform
