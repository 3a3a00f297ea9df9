#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/core/WorldSystem.h"

namespace platform {

// Advances every component of type T (particle systems, trails) once a frame at
// FrameStage::Effects, after everything that moves objects has run; each
// reads the frame's game time itself. A component joins when it is created and
// leaves when it is destroyed; only the active and enabled ones advance.
// T::Advance() may be private if T befriends its stepper.
template <class T>
class EffectsStepper final : public WorldSystem {
 public:
  explicit EffectsStepper(World& /*world*/) {}
  [[nodiscard]] static EffectsStepper& Of(World& world) { return world.SystemOf<EffectsStepper>(FrameStage::Effects); }

  void Add(T& component) { members_.emplace_back(component); }

  void Step(World& /*world*/) override {
    std::erase_if(members_, [](const Handle<T>& member) { return !member; });
    for (std::size_t i = 0; i < members_.size(); ++i) {
      T* member = members_[i].Get();
      if (member != nullptr && member->IsActiveAndEnabled()) member->Advance();
    }
  }

 private:
  std::vector<Handle<T>> members_;
};

}  // namespace platform
