#pragma once

#include <vector>

namespace Tarnwick::Scripts::Events {

template <class T>
class GlobalEvents;

// The registry of the bus: every channel that has ever had a handler, each
// once, in the order they first got one. Nothing in the game reads it; it is
// there so that tools and tests can see which channels are in use.
class GlobalEventsMaitenance final {
 public:
  static inline std::vector<GlobalEvents<void>*> globalEvents;

  // Records a channel unless it is already recorded.
  static void RegisterNewEventSystem(GlobalEvents<void>& eventSystem);

  // Empties every recorded channel and the registry: the bus as the game starts.
  static void ResetStatics();
};

}  // namespace Tarnwick::Scripts::Events
