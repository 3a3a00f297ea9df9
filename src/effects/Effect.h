#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// Keeps a reference to an effect object with the scene (a template that
// scene bindings and animation events reach by this object); it does nothing itself.
class Effect final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> effect;

  static void Describe(platform::TypeBuilder<Effect>& type) { type.Name("Effect").Field("effect", &Effect::effect); }
};
