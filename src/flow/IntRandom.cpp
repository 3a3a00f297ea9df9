/*
 * Draws level scenes at random from a pool that is refilled once empty.
 */
#include "flow/IntRandom.h"

#include "flow/ScenesManager.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

int IntRandom::RandomLevelN() {
  if (num.empty()) {
    for (int scene = 1; scene < ScenesManager::levelsCount; ++scene) num.push_back(scene);
  }
  // A levelsCount of 30 fills 29 scenes, so last starts at 28.
  const int last = static_cast<int>(num.size()) - 1;
  const auto index = static_cast<std::size_t>(GetWorld().GetRandom().Range(0, last));
  const int scene = num[index];
  num.erase(num.begin() + static_cast<std::ptrdiff_t>(index));
  return scene;
}
