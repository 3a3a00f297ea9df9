#pragma once

#include "actors/Enemy.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// Finds the target a part belongs to: the nearest ancestor's Enemy, looked up
// once and kept. The part's own object is not examined.
class FindParentScript final : public platform::Component {
 public:
  // The target above this object; none when no ancestor is one.
  [[nodiscard]] Enemy* FindComponent();

  static void Describe(platform::TypeBuilder<FindParentScript>& type) { type.Name("FindParentScript"); }

 private:
  platform::Handle<Enemy> enemy;
  // The ancestor being examined.
  platform::Handle<platform::GameObject> goal;
};
