/*
 * Keeps plain pointers to the channels, which own themselves through their statics.
 */
#include "events/GlobalEventsMaitenance.h"

#include <algorithm>

#include "events/GlobalEvents.h"

namespace Tarnwick::Scripts::Events {

void GlobalEventsMaitenance::RegisterNewEventSystem(GlobalEvents<void>& eventSystem) {
  // A channel emptied by removals registers again at its next join, so the same one can arrive
  // twice.
  if (std::find(globalEvents.begin(), globalEvents.end(), &eventSystem) == globalEvents.end()) {
    globalEvents.push_back(&eventSystem);
  }
}

void GlobalEventsMaitenance::ResetStatics() {
  for (GlobalEvents<void>* channel : globalEvents) channel->ClearHandlers();
  globalEvents.clear();
}

}  // namespace Tarnwick::Scripts::Events
