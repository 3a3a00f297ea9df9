#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Draws the authored scene each level past the authored ones plays. Scenes
// come from a pool of 1 to levelsCount - 1 (the last authored scene is never
// replayed), without repeats until the pool is used up; the last scene of a
// pool comes only when it is the one left.
//
// It sits on the scene manager's object, which lives through every scene, so
// the pool spreads the random levels over whole fillings. The pool is not
// saved: a new launch starts a fresh one, so a scene played before it may
// come again soon after.
class IntRandom final : public platform::Component {
 public:
  // The scene numbers not drawn yet.
  std::vector<int> num;

  [[nodiscard]] int RandomLevelN();

  static void Describe(platform::TypeBuilder<IntRandom>& type) { type.Name("IntRandom").Field("num", &IntRandom::num); }
};
