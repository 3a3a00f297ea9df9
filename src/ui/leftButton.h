#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Marks a button on the left of a menu; it does nothing itself.
class leftButton final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<leftButton>& type) { type.Name("leftButton"); }
};
