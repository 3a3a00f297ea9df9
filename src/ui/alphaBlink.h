#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Marks an element meant to blink; it does nothing itself.
class alphaBlink final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<alphaBlink>& type) { type.Name("alphaBlink"); }
};
