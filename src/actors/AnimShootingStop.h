#pragma once

#include "shared/LevelShared.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

// A character that watches another: while the watched one lies dead, a
// bystander freezes in shock and a civilian cheers; once the level's last
// target is down, the watcher freezes for good.
class AnimShootingStop final : public platform::Component {
 public:
  // --- Set in the scene ---
  // The watched character's state machine; optional.
  platform::Handle<platform::Animator> charAnim;
  // The level controller: its kill count tells when the last target is down.
  platform::Handle<LevelShared> level;
  // A civilian cheers where others freeze.
  bool sitizen = false;

  // Set once the level's last target has died.
  bool deathStop = false;

  static void Describe(platform::TypeBuilder<AnimShootingStop>& type) {
    type.Name("AnimShootingStop")
        .Field("charAnim", &AnimShootingStop::charAnim)
        .Field("level", &AnimShootingStop::level)
        .Field("sitizen", &AnimShootingStop::sitizen)
        .Field("deathStop", &AnimShootingStop::deathStop);
  }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // Freezes the watcher where it stands.
  platform::Routine Wait();

  platform::Handle<platform::Animator> anim;
  // Armed until the last target has died.
  bool trigger = true;
};
