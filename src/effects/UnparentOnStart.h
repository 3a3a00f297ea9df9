#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Leaves its parent before its first frame, keeping where it is, so that it
// stays put while what it was authored under moves on (a drop of oil under a
// car that drives away).
class UnparentOnStart final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<UnparentOnStart>& type) { type.Name("UnparentOnStart"); }

 protected:
  void OnFirstFrame() override;
};
