#pragma once

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ParticleSystem.h"

// A target's blood emitter (the target's child 2): it bursts once when the
// target dies, in the colour of the equipped weapon, or in red when the
// target is caught in a blast. A weapon beyond the colour table keeps the
// emitter's authored colour.
class Blood final : public platform::Component {
 public:
  // The state machine of the target this emitter belongs to.
  platform::Handle<platform::Animator> terroristAnim;

  // Starts the burst, unless it has played already; `isRed` first stops it and turns it red.
  void showMarks(bool isRed);

  // The burst colour of each weapon, by weapon index.
  [[nodiscard]] static const std::array<platform::Color, 6>& WeaponColors() noexcept;

  static void Describe(platform::TypeBuilder<Blood>& type) {
    type.Name("Blood").Field("terroristAnim", &Blood::terroristAnim).Operation("showMarks", &Blood::showMarks);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  platform::Handle<platform::ParticleSystem> blood;
  // Until the burst has been started once.
  bool play = true;
  std::array<platform::Color, 6> colors{};
};
