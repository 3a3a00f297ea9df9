#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// An effect that belongs to a character (the smoke of its cigarette) and goes
// when the character dies.
class particleStop final : public platform::Component {
 public:
  // The character's state machine.
  platform::Handle<platform::Animator> anim;

  static void Describe(platform::TypeBuilder<particleStop>& type) {
    type.Name("particleStop").Field("anim", &particleStop::anim);
  }

 protected:
  void OnFrame() override;
};
